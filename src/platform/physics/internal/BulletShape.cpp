/*
 * Turns a ColliderShape and a world scale into one Bullet collision shape. The constructor picks a
 * builder by kind: boxes, balls and capsules get their scaled sizes through extent(), which keeps
 * them finite and above zero, while meshes are first checked and then copied. Bullet reads the
 * copied triangles in place, so indices_ and points_ must stay unchanged for as long as the shape
 * lives.
 */
#include "platform/physics/internal/BulletShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace rc {
namespace {

constexpr float kMinExtent = 1e-4f;
// Bullet's default margin; boxes thinner than twice this get a smaller one so they keep their size.
constexpr float kDefaultMargin = 0.04f;

// A negative size counts by its magnitude, so a mirrored object keeps its size; zero, NaN and
// infinity all give the smallest extent.
float extent(float v) { return std::isfinite(v) ? std::max(std::abs(v), kMinExtent) : kMinExtent; }

float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

std::unique_ptr<btCollisionShape> box(const ColliderShape& s, const Vec3& scale) {
  // btBoxShape takes half extents, hence the 0.5: a size of 2 at scale 3 gives 3.
  const btVector3 half(extent(0.5f * s.size.x * scale.x), extent(0.5f * s.size.y * scale.y),
                       extent(0.5f * s.size.z * scale.z));
  auto shape = std::make_unique<btBoxShape>(half);
  const float thinnest = std::min({half.x(), half.y(), half.z()});
  // The comparison uses half extents: a box 0.08 thick has a half extent of 0.04, which is below
  // 0.08, so its margin becomes 0.01.
  if (thinnest < 2 * kDefaultMargin) shape->setMargin(0.25f * thinnest);
  return shape;
}

std::unique_ptr<btCollisionShape> sphere(const ColliderShape& s, const Vec3& scale) {
  // A Bullet sphere has one radius, so under uneven scale the largest axis wins: radius 0.5 at
  // scale (1, -3, 2) gives 1.5.
  const float factor = std::max(std::abs(scale.x), largest(scale.y, scale.z));
  return std::make_unique<btSphereShape>(extent(s.radius * factor));
}

std::unique_ptr<btCollisionShape> capsule(const ColliderShape& s, const Vec3& scale) {
  const int axis = std::clamp(s.axis, 0, 2);
  const float along = std::abs(scale[axis]);
  // The remainder picks the two axes other than the capsule's own: for axis 1 these are 2 and 0.
  const float across = largest(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float radius = extent(s.radius * across);
  // Bullet's height is the straight part between the two caps.
  const float straight = std::max(extent(s.height * along) - 2 * radius, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
  return std::make_unique<btCapsuleShape>(radius, straight);
}

bool wholeTriangles(const ColliderShape& s) {
  // The pointers are tested before anything is read through them. With at least one index present,
  // the range check below also rules out an empty point list.
  if (!s.points || !s.indices || s.indices->empty() || s.indices->size() % 3 != 0) return false;
  const size_t count = s.points->size();
  const bool inRange =
      std::all_of(s.indices->begin(), s.indices->end(), [&](std::uint32_t i) { return i < count; });
  const bool finite = std::all_of(s.points->begin(), s.points->end(), [](const Vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  });
  return inRange && finite;
}

}  // namespace

BulletShape::BulletShape(const ColliderShape& shape, const Vec3& scale, const std::string& owner) {
  switch (shape.kind) {
    case ColliderKind::Box:
      shape_ = box(shape, scale);
      break;
    case ColliderKind::Sphere:
      shape_ = sphere(shape, scale);
      break;
    case ColliderKind::Capsule:
      shape_ = capsule(shape, scale);
      break;
    case ColliderKind::Mesh:
      buildMesh(shape, scale, owner);
      break;
  }
}

BulletShape::~BulletShape() {
  // Both types are complete only in this source file, which is why the destructor is defined here.
  // The vectors go last, after the destructor body, so mesh_ never outlives the data it points to.
  shape_.reset();  // a triangle shape refers to the mesh data: free it first
  mesh_.reset();
}

void BulletShape::buildMesh(const ColliderShape& shape, const Vec3& scale, const std::string& owner) {
  if (!wholeTriangles(shape)) {
    const size_t points = shape.points ? shape.points->size() : 0;
    const size_t indices = shape.indices ? shape.indices->size() : 0;
    log::warn("MeshCollider on '{}': {} indices over {} points are not whole triangles; it touches nothing",
              owner, indices, points);
    // An empty shape keeps get() from returning null for a refused mesh.
    shape_ = std::make_unique<btEmptyShape>();
    return;
  }
  points_.reserve(shape.points->size() * 3);
  for (const Vec3& p : *shape.points) {
    // The scale is baked into the points with its sign, so a negative axis mirrors the mesh.
    points_.insert(points_.end(), {p.x * scale.x, p.y * scale.y, p.z * scale.z});
  }
  indices_.assign(shape.indices->begin(), shape.indices->end());
  // Only pointers, counts and strides are handed over, so both vectors must be completely filled
  // before this call; a later reallocation would leave Bullet reading freed memory.
  mesh_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(shape.points->size()), points_.data(), static_cast<int>(3 * sizeof(float)));
  shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

}  // namespace rc
