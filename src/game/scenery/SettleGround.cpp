#include "game/scenery/SettleGround.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace rc {

void SettleGround::start() { startRoutine(settle()); }

Routine SettleGround::settle() {
  co_await WaitForSeconds{kSettleSeconds};
  for (const auto& child : gameObject().children()) {
    if (!child->compareTag("water") && !child->compareTag("notWater")) continue;
    for (Collider* zone : child->getComponents<Collider>()) zone->setEnabled(false);
  }
}

}  // namespace rc
