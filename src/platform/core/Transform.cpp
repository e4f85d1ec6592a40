/*
 * Answers world-space questions by walking the parent chain through the owning GameObject, and
 * writes world-space sets back as local values. Each setter zeroes version_; worldVersion then
 * finds changes at or above the transform, and localToWorldMatrix rebuilds its cached matrix when
 * that number has moved. Children get no notice from a parent, since they compare versions when
 * asked. setParent hands the change of owner to the World.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/core/internal/WorldImpl.h"
#include "platform/log/Log.h"

namespace rc {

Transform* Transform::parent() const {
  return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& position) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(position) : position;
  version_ = 0;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quat& rotation) {
  const Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
  // keeps rounding from building up over repeated sets.
  localRotation_ = p ? glm::normalize(glm::inverse(p->rotation()) * rotation) : rotation;
  version_ = 0;
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 direction = target - position();
  // A target closer than 1e-6 (squared, 1e-12) gives no usable direction, so the rotation stays as
  // it is.
  if (glm::dot(direction, direction) < 1e-12f) return;
  setRotation(lookRotation(direction, worldUp));
}

// Every version handed out is new (the main thread's counter), so a child sees that its parent's
// version moved on since its own was taken, and a parent of its own that it did not have before.
std::uint64_t Transform::worldVersion() const {
  static std::uint64_t lastVersion = 0;
  const Transform* p = parent();
  const std::uint64_t above = p ? p->worldVersion() : 0;
  // If the parent goes from version 4 to 9, a child that stored 4 takes 10 on its next query. A
  // root compares with 0, so only its own zeroed version_ or the loss of a parent renews it.
  if (version_ == 0 || parentVersion_ != above) {
    parentVersion_ = above;
    version_ = ++lastVersion;
  }
  return version_;
}

const Mat4& Transform::localToWorldMatrix() const {
  const std::uint64_t version = worldVersion();
  if (matrixVersion_ == version) return world_;
  const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
  const Transform* p = parent();
  world_ = p ? p->localToWorldMatrix() * local : local;
  matrixVersion_ = version;
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Points go through the chain of scale, rotation and translation directly: cheaper than building
// and multiplying 4×4 matrices, and no matrix inverse on the way back.
Vec3 Transform::transformPoint(const Vec3& local) const {
  const Vec3 inParent = localRotation_ * (localScale_ * local) + localPosition_;
  const Transform* p = parent();
  return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  const Transform* p = parent();
  const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
  // Undoes transformPoint in reverse: translation, rotation, then scale, so no scale axis may be
  // zero here.
  return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  GameObject* target = newParent ? &newParent->owner_ : nullptr;
  if (target == owner_.parent_) return;
  // The walk starts at the target itself, so making an object its own parent is refused too.
  for (GameObject* o = target; o; o = o->parent_) {
    if (o == &owner_) {
      log::warn("setParent of '{}' refused: it would become its own ancestor", owner_.name());
      return;
    }
  }
  // The pose must be read while the old parent still applies; the local scale is not adjusted for
  // the new one.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  owner_.world_.impl_->reparent(owner_, target);
  if (worldPositionStays) {
    setPosition(worldPosition);
    setRotation(worldRotation);
  }
}

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) {
    log::warn("child({}) of '{}' is out of range ({} children)", index, owner_.name(), childCount());
    return nullptr;
  }
  return &owner_.children_[index]->transform_;
}

Transform* Transform::find(std::string_view name) const {
  for (const auto& c : owner_.children_) {
    if (c->name() == name) return &c->transform_;
  }
  return nullptr;
}

}  // namespace rc
