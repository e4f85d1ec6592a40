/*
 * Waits in a routine started with the ground, then disables the colliders of its marker children.
 */
#include "game/scenery/SettleGround.h"

#include "game/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace rc {

void SettleGround::start() { startRoutine(settle()); }

Routine SettleGround::settle() {
  co_await WaitForSeconds{kSettleSeconds};
  for (const auto& child : gameObject().children()) {
    // Looks at direct children only; markers nested deeper would keep their zones.
    if (!child->compareTag(tag::kWater) && !child->compareTag(tag::kNotWater)) continue;
    for (Collider* zone : child->getComponents<Collider>()) zone->setEnabled(false);
  }
}

}  // namespace rc
