/*
 * Keeps a collider registered with its world's PhysicsWorld from enable until disable or destroy.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace rc {

void Collider::onEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::of(*this, "a collider", warnedNoPhysics_)) physics->add(*this);
}

void Collider::onDisable() { leave(); }

void Collider::onDestroy() { leave(); }

void Collider::leave() {
  // A negative slot means nothing to remove, so a destroy straight after a disable does nothing.
  if (slot_ < 0) return;
  if (PhysicsWorld* physics = gameObject().world().system<PhysicsWorld>()) physics->remove(*this);
  slot_ = -1;
}

}  // namespace rc
