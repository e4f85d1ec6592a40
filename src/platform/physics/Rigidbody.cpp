/*
 * Keeps a body's settings and hands every change, push and velocity request to the PhysicsWorld it
 * is registered with. The gate is slot_: while it is negative, registeredWorld() gives null, so
 * setters only store their value, pushes do nothing and velocities read as zero. Enabling asks the
 * world to add the body, and disabling or destroying takes it out through leave().
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace rc {
namespace {

// Bullet takes a mass of zero for a static body, so a mass must stay above zero.
constexpr float kMinMass = 0.001f;

}  // namespace

void Rigidbody::setMass(float kilograms) {
  // The finite test comes first because std::max would let a NaN through; -2 becomes 0.001, while
  // NaN or infinity keeps the old mass.
  mass_ = std::isfinite(kilograms) ? std::max(kilograms, kMinMass) : mass_;
  settingsChanged();
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  settingsChanged();
}

void Rigidbody::setUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  settingsChanged();
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  if (PhysicsWorld* physics = registeredWorld()) physics->push(*this, force, mode, false);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  if (PhysicsWorld* physics = registeredWorld()) physics->push(*this, torque, mode, true);
}

Vec3 Rigidbody::velocity() const {
  const PhysicsWorld* physics = registeredWorld();
  return physics ? physics->velocity(*this, false) : Vec3(0.0f);
}

void Rigidbody::setVelocity(const Vec3& velocity) {
  if (PhysicsWorld* physics = registeredWorld()) physics->setVelocity(*this, velocity, false);
}

Vec3 Rigidbody::angularVelocity() const {
  const PhysicsWorld* physics = registeredWorld();
  return physics ? physics->velocity(*this, true) : Vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const Vec3& angularVelocity) {
  if (PhysicsWorld* physics = registeredWorld()) physics->setVelocity(*this, angularVelocity, true);
}

void Rigidbody::onEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::of(*this, "a Rigidbody", warnedNoPhysics_)) physics->add(*this);
}

void Rigidbody::onDisable() { leave(); }

void Rigidbody::onDestroy() { leave(); }

PhysicsWorld* Rigidbody::registeredWorld() const {
  return slot_ >= 0 ? gameObject().world().system<PhysicsWorld>() : nullptr;
}

void Rigidbody::leave() {
  // Removal must come before the reset, since registeredWorld() finds nothing once slot_ is -1.
  // That also makes a second call harmless, as when onDestroy follows onDisable.
  if (PhysicsWorld* physics = registeredWorld()) physics->remove(*this);
  slot_ = -1;
}

void Rigidbody::settingsChanged() {
  if (PhysicsWorld* physics = registeredWorld()) physics->settingsChanged(*this);
}

}  // namespace rc
