/*
 * Makes the object's body dynamic and pushes it once; without a Rigidbody it only logs a warning.
 */
#include "game/scenery/moveMe.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

namespace rc {

void moveMe::start() {
  rb = gameObject().getComponent<Rigidbody>();
  Rigidbody* body = rb.get();
  if (!body) {
    log::warn("moveMe: \"{}\" has no physics body; it stays where it is", gameObject().name());
    return;
  }
  // Must come before the push, as a kinematic body ignores forces.
  body->setKinematic(false);
  body->addForce({0, 0, -1}, ForceMode::Impulse);
}

}  // namespace rc
