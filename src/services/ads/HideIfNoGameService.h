#pragma once
// HideIfNoGameService: removes its object (and the button or panel on it) for the whole scene when
// the game services were not initialised before its first frame.

#include "platform/core/Component.h"

namespace rc {

class HideIfNoGameService : public Component {
 protected:
  void start() override;
};

}  // namespace rc
