#pragma once
// PhysicsWorld: the Bullet simulation of a World's rigid bodies, colliders and trigger zones.
//
//   world.addSystem(std::make_unique<PhysicsWorld>());          // before the scene's objects
//   GameObject& crate = world.createObject("crate");
//   crate.addComponent<BoxCollider>();
//   crate.addComponent<Rigidbody>();                            // falls from the next step on
//   zone.addComponent<SphereCollider>().isTrigger = true;      // reports, pushes nothing
//   world.advance(0.02);                                        // one fixed step
//   auto* physics = world.system<PhysicsWorld>();
//
// Each fixed step (onSimulate): kinematic bodies and colliders without a dynamic body take their
// pose from their transforms, Bullet runs one step of exactly dt, dynamic bodies write their pose
// back, and the step's touching object pairs are compared with the last step's. After every
// fixedUpdate (onFixedStepEnd) the differences go out: collisionEnter when two objects begin to
// touch, triggerEnter / triggerExit when they begin / stop overlapping with a trigger zone
// involved. Each report reaches the components of both objects, each naming the other; pairs are
// counted per object pair, so several colliders of one object give one report, never two in a
// step, and reports go out in the order the objects' colliders were first switched on. Only pairs
// with at least one Rigidbody (kinematic or dynamic) meet; two colliders without bodies never do,
// nor do two objects on layers the world keeps apart (PhysicsWorldDef::ignoredLayers; the solid
// colliders of a body go by the layer of the body's object, every other collider by its own
// object's). An object that changes its layer meets by the new one from the next step on.
// Bodies never sleep, so a body resting in a zone stays inside it. Component code never runs
// during the Bullet step.
//
// What ends a pair:
//   - a destroyed object gets no more reports, and its partners get no exit for it;
//   - a collider switched off (setEnabled(false) or its object deactivated) while touching ends
//     its pairs: the partner, and the components of the switched-off object that still run, get
//     triggerExit at the end of the next fixed step; switched on again, it enters anew;
//   - a scene unload forgets every pair and body of the old scene without reports.
// Collisions report only their beginning.

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"

namespace rc {

class Collider;
class Component;

/// How a PhysicsWorld is made; no reference to it is kept.
struct PhysicsWorldDef {
  /// Acceleration of bodies that use gravity, in m/s².
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  /// Pairs of layers (GameObject::layer) whose objects never meet: no contact, no report, and no
  /// work spent on finding out. A layer outside the valid range is refused with a warning.
  std::vector<std::pair<int, int>> ignoredLayers;
};

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(const PhysicsWorldDef& def = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Syncs poses from transforms, steps Bullet by exactly `dt` and collects the touching pairs.
  void onSimulate(World& world, float dt) override;
  /// Delivers the step's enter and exit reports to the objects that are still alive.
  void onFixedStepEnd(World& world) override;
  /// Drops the bodies, colliders and pairs of the objects the unload destroyed.
  void onSceneUnloaded(World& world) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  /// The PhysicsWorld of the component's World; without one, nullptr and one warning per component.
  static PhysicsWorld* of(const Component& component, const char* what, bool& warned);
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  void settingsChanged(const Rigidbody& body);
  void push(const Rigidbody& body, const Vec3& amount, ForceMode mode, bool turn);
  Vec3 velocity(const Rigidbody& body, bool angular) const;
  void setVelocity(const Rigidbody& body, const Vec3& velocity, bool angular);

  std::unique_ptr<Impl> impl_;
};

}  // namespace rc
