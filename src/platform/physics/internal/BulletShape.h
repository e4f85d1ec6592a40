#pragma once
// BulletShape: one collider's Bullet shape, built at the object's world scale, together with the
// mesh data a triangle shape points into. Used by PhysicsWorld only; Bullet types stay declared
// here, never included.
//
//   BulletShape shape(collider.shape(), lossyScale, "coin");
//   collisionObject.setCollisionShape(shape.get());   // valid while `shape` lives

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace rc {

class BulletShape {
 public:
  /// Builds the shape. Sizes count by their magnitude and never drop below a tenth of a
  /// millimetre; a malformed mesh logs a warning naming `owner` and gives a shape that touches
  /// nothing.
  BulletShape(const ColliderShape& shape, const Vec3& scale, const std::string& owner);
  ~BulletShape();
  BulletShape(const BulletShape&) = delete;
  BulletShape& operator=(const BulletShape&) = delete;

  /// The Bullet shape; it lives as long as this object.
  btCollisionShape* get() const { return shape_.get(); }

 private:
  void buildMesh(const ColliderShape& shape, const Vec3& scale, const std::string& owner);

  std::vector<int> indices_;
  std::vector<float> points_;
  std::unique_ptr<btTriangleIndexVertexArray> mesh_;
  std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace rc
