#pragma once
// Rigidbody: makes its object (and the colliders on it and below it) a simulated body.
//
//   auto& rb = debris.addComponent<Rigidbody>();      // dynamic, 1 kg, falls from the next step
//   rb.setUseGravity(false);
//   rb.addForce({0, 0, -7}, ForceMode::Impulse);      // a kick, at once
//   rb.addTorque(right * 60.0f, ForceMode::Force);    // one step's worth of turning force
//   train.getComponent<Rigidbody>()->setKinematic(true);   // moved by code, touches others
//
// A dynamic body writes its pose to the transform after every step; a kinematic one follows its
// transform and pushes dynamic bodies without being pushed. Settings take effect at once. While
// the component is not enabled in a world with a PhysicsWorld, forces and velocities are ignored
// and velocities read as zero.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rc {

class PhysicsWorld;

/// How addForce and addTorque apply their vector.
enum class ForceMode {
  Force,    ///< newtons (newton-metres) acting over the next fixed step
  Impulse,  ///< newton-seconds applied at once
};

class Rigidbody : public Component {
 public:
  /// Mass in kilograms (default 1); values below 0.001 count as 0.001.
  float mass() const { return mass_; }
  /// Sets the mass; a value that is not a number is ignored.
  void setMass(float kilograms);
  /// A kinematic body is moved by its transform, not by forces (default false).
  bool isKinematic() const { return kinematic_; }
  /// Switching either way starts the body at rest where its transform is.
  void setKinematic(bool kinematic);
  /// Whether the world's gravity pulls this body (default true).
  bool useGravity() const { return useGravity_; }
  /// Switches gravity for this body on or off from the next step.
  void setUseGravity(bool useGravity);

  /// Pushes the body's centre in world space; wakes a resting body. Ignored when kinematic or
  /// not a number (with a warning).
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Turns the body about a world-space axis (length = strength). Ignored when kinematic.
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  /// World-space velocity in metres per second (a kinematic body: how its transform moved).
  Vec3 velocity() const;
  /// Sets the velocity of a dynamic body (ignored when kinematic or not a number).
  void setVelocity(const Vec3& velocity);
  /// World-space angular velocity in radians per second about each axis.
  Vec3 angularVelocity() const;
  /// Sets the angular velocity of a dynamic body (ignored when kinematic or not a number).
  void setAngularVelocity(const Vec3& angularVelocity);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* registeredWorld() const;
  void leave();
  void settingsChanged();

  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  int slot_ = -1;  // entry in the PhysicsWorld while registered
  bool warnedNoPhysics_ = false;
};

}  // namespace rc
