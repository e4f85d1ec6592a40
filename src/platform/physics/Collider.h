#pragma once
// Collider: the shape an object touches others with, or a trigger zone that only reports.
//
//   auto& coin = obj.addComponent<SphereCollider>();
//   coin.radius = 0.1f;
//   coin.isTrigger = true;            // reports onTriggerEnter/Exit, pushes nothing
//   coin.setEnabled(false);           // leaves the simulation; partners inside get an exit
//
// A collider belongs to the Rigidbody on its own object or its nearest ancestor and moves with
// it; without one it is a static collision object that follows its transform (moved by code).
// Two colliders without bodies never meet. Which body a collider belongs to is settled when the
// collider or a Rigidbody is switched on or off; moving it under another body with setParent
// alone does not change it. The shape follows the object's world scale (the product of the
// local scales up the parent chain). Every field, and the scale, is read at each fixed step.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rc {

class PhysicsWorld;

/// Which shape a collider describes.
enum class ColliderKind { Box, Sphere, Capsule, Mesh };

/// A collider's shape in its object's local space, before the world scale is applied.
struct ColliderShape {
  ColliderKind kind = ColliderKind::Box;
  Vec3 center{0.0f, 0.0f, 0.0f};
  Vec3 size{0.0f, 0.0f, 0.0f};                          ///< box: full edge lengths
  float radius = 0;                                     ///< sphere, capsule
  float height = 0;                                     ///< capsule: end to end, caps included
  int axis = 1;                                         ///< capsule: 0 x, 1 y, 2 z
  const std::vector<Vec3>* points = nullptr;            ///< mesh
  const std::vector<std::uint32_t>* indices = nullptr;  ///< mesh: three per triangle
  std::uint64_t meshVersion = 0;                        ///< mesh: changes with every new mesh
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  /// A trigger zone reports enter and exit and neither pushes nor is pushed.
  bool isTrigger = false;

  /// The shape as it stands now.
  virtual ColliderShape shape() const = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  void leave();

  int slot_ = -1;  // entry in the PhysicsWorld while registered
  bool warnedNoPhysics_ = false;
};

}  // namespace rc
