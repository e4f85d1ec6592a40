#pragma once
// SphereCollider: a ball of `radius` around `center`; the radius grows with the object's
// largest scale axis.
//
//   auto& zone = magnet.addComponent<SphereCollider>();
//   zone.radius = 1.5f;
//   zone.isTrigger = true;

#include "platform/physics/Collider.h"

namespace rc {

class SphereCollider : public Collider {
 public:
  /// Centre of the ball in the object's local space.
  Vec3 center{0.0f, 0.0f, 0.0f};
  /// Radius before the object's scale.
  float radius = 0.5f;

  ColliderShape shape() const override {
    return {.kind = ColliderKind::Sphere, .center = center, .radius = radius};
  }
};

}  // namespace rc
