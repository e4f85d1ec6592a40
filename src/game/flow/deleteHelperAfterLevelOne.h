#pragma once
// deleteHelperAfterLevelOne: a first-run hint of the game scene; it stays until the first level
// is reached or a challenge begins, then removes its object.

#include "platform/core/Component.h"

namespace rc {

class deleteHelperAfterLevelOne : public Component {
 protected:
  void update() override;
};

}  // namespace rc
