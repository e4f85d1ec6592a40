#pragma once
// MeshCollider: a triangle mesh for ground and other static or code-moved objects; it never
// belongs to a falling body (on one it follows the object's transform and pushes nothing).
//
//   auto& ground = tile.addComponent<MeshCollider>();
//   ground.setMesh(points, indices);  // local-space points, three indices per triangle
//
// A mesh whose indices are not whole triangles or point past the points is refused with a
// warning and collides with nothing.

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace rc {

class MeshCollider : public Collider {
 public:
  /// Replaces the triangles; the physics world rebuilds the shape at the next step.
  void setMesh(std::vector<Vec3> points, std::vector<std::uint32_t> indices);

  ColliderShape shape() const override {
    return {.kind = ColliderKind::Mesh, .points = &points_, .indices = &indices_, .meshVersion = version_};
  }

 private:
  std::vector<Vec3> points_;
  std::vector<std::uint32_t> indices_;
  std::uint64_t version_ = 0;
};

}  // namespace rc
