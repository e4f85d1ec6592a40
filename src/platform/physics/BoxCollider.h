#pragma once
// BoxCollider: a box around `center` with edge lengths `size`, in the object's local space.
//
//   auto& box = barricade.addComponent<BoxCollider>();
//   box.size = {0.2f, 0.5f, 1.0f};
//   box.center = {0.0f, 0.25f, 0.0f};

#include "platform/physics/Collider.h"

namespace rc {

class BoxCollider : public Collider {
 public:
  /// Centre of the box in the object's local space.
  Vec3 center{0.0f, 0.0f, 0.0f};
  /// Edge lengths before the object's scale; negative values count as their size.
  Vec3 size{1.0f, 1.0f, 1.0f};

  ColliderShape shape() const override { return {.kind = ColliderKind::Box, .center = center, .size = size}; }
};

}  // namespace rc
