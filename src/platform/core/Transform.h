#pragma once
// Transform: where a GameObject is, relative to its parent; the hierarchy lives here too.
//
//   Transform& t = obj.transform();
//   t.setPosition({2.5f, 0, 0});                  // world space
//   t.setRotation(eulerToQuat({0, 90, 0}));
//   t.setParent(&holder.transform());             // keeps the world pose by default
//   Transform* path = t.find("Path");             // direct child by name
//
// World positions and rotations are computed from the parent chain on each call; the world matrix
// is kept until this transform or one above it changes (renderers and particles ask for it every
// frame), which a version number tells without making the matrix (physics asks it every step of
// every collider). The hierarchy owns its children, so destroying a parent frees its subtree.

#include <cstdint>
#include <string_view>

#include "platform/math/Math.h"

namespace rc {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    version_ = 0;
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q) {
    localRotation_ = q;
    version_ = 0;
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    version_ = 0;
  }

  /// World-space position.
  Vec3 position() const;
  void setPosition(const Vec3& p);
  /// World-space rotation.
  Quat rotation() const;
  void setRotation(const Quat& q);
  /// Sets world position and rotation together.
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  /// World axes of this transform.
  Vec3 right() const;
  Vec3 up() const;
  Vec3 forward() const;
  /// Turns so that forward points at `target`, with up towards `worldUp`.
  void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));
  /// Moves by `delta` in world space.
  void translate(const Vec3& delta) { setPosition(position() + delta); }

  /// The world matrix; kept until this transform or one above it changes.
  const Mat4& localToWorldMatrix() const;
  /// A number that stays the same while nothing at or above this transform is set (nor the
  /// parent changed), and is new after any such change; never 0. Makes no matrix.
  std::uint64_t worldVersion() const;
  Mat4 worldToLocalMatrix() const;
  /// A point in this transform's local space, in world space.
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;

  /// The parent, or nullptr for a root.
  Transform* parent() const;
  /// Moves this object under `parent` (nullptr: to the scene root). With `worldPositionStays` the
  /// world pose is kept, else the local values are. Refused (warning) if it would make a cycle.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  /// Child by index in order; nullptr (and a warning) when out of range.
  Transform* child(int index) const;
  /// First direct child with that name, or nullptr.
  Transform* find(std::string_view name) const;

 private:
  GameObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  // The world version is good while version_ is not 0 (a set clears it) and the parent's version
  // is still the one it was taken with: a change above gives the parent a new version when next
  // asked. The cached world matrix is good while it was made at the current version.
  mutable std::uint64_t version_ = 0;
  mutable std::uint64_t parentVersion_ = 0;
  mutable Mat4 world_{1.0f};
  mutable std::uint64_t matrixVersion_ = 0;
};

}  // namespace rc
