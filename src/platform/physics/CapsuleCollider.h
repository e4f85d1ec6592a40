#pragma once
// CapsuleCollider: a cylinder with half-ball ends, `height` long end to end along `axis`.
//
//   auto& body = wagon.addComponent<CapsuleCollider>();
//   body.radius = 0.1f;
//   body.height = 0.6f;
//   body.axis = CapsuleAxis::Z;       // lies along the wagon

#include "platform/physics/Collider.h"

namespace rc {

/// The local axis a capsule lies along.
enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
 public:
  /// Centre of the capsule in the object's local space.
  Vec3 center{0.0f, 0.0f, 0.0f};
  /// Radius of the cylinder and its ends, before scale (the larger of the two cross axes).
  float radius = 0.5f;
  /// Length end to end, caps included; never less than two radii.
  float height = 2.0f;
  CapsuleAxis axis = CapsuleAxis::Y;

  ColliderShape shape() const override {
    return {.kind = ColliderKind::Capsule,
            .center = center,
            .radius = radius,
            .height = height,
            .axis = static_cast<int>(axis)};
  }
};

}  // namespace rc
