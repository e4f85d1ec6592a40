#pragma once
// debugServices: a development aid that writes, every frame, into the text of its own object
// whether the game services are initialised: "rail-cloud OK" or "rail-cloud NENI OK" (Czech: is
// not OK).

#include "platform/core/Component.h"

namespace rc {

class debugServices : public Component {
 protected:
  void update() override;
};

}  // namespace rc
