#pragma once
// TapHint: on the challenge's tapping hint; the hint goes as soon as the challenge is over, won
// or lost.

#include "platform/core/Component.h"

namespace rc {

class TapHint : public Component {
 protected:
  void update() override;
};

}  // namespace rc
