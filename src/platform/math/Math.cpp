#include "platform/math/Math.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/compat/BitCast.h"
#include "platform/math/SameBits.h"

namespace rc {
namespace {

constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

// Below this |forward.y| differs from 1 by too little to read a roll from the up axis.
constexpr float kGimbalLimit = 0.999999f;

float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative input such as -1e-6 rounds to exactly 360 after the addition, so it becomes 0
  // to keep the result below 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

// A turn of `radians` about `axis`. Most Euler angles the game builds have a part of exactly +0
// (a spin about one axis, a rotation without roll): that turn is the constant `none`, which is the
// very quaternion angleAxis gives for +0 (-0 is another number and takes the sine and cosine).
Quat turnAbout(float radians, Vec3 axis, const Quat& none) {
  return bitCast<std::uint32_t>(radians) == 0 ? none : samebits::angleAxis(radians, axis);
}

// The Euler angles quatToEuler gives; the roll is worked out only when asked for, else it is 0.
Vec3 eulerAngles(Quat rotation, bool withRoll) {
  const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
  const Vec3 right = axes[0];
  const Vec3 up = axes[1];
  const Vec3 forward = axes[2];
  const float pitch = samebits::atan2(-forward.y, samebits::hypot(forward.x, forward.z));
  float yaw = 0.0f;
  float roll = 0.0f;
  if (std::abs(forward.y) < kGimbalLimit) {
    yaw = samebits::atan2(forward.x, forward.z);
    if (withRoll) roll = samebits::atan2(right.y, up.y);
  } else {
    yaw = samebits::atan2(-right.z, right.x);
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

}  // namespace

float moveTowards(float from, float to, float maxDelta) {
  if (std::abs(to - from) <= maxDelta) return to;
  return from + std::copysign(maxDelta, to - from);
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta) {
  const Vec3 offset = to - from;
  const float squared = glm::dot(offset, offset);
  // Equal points return here, before the division by their distance.
  if (squared == 0.0f || (maxDelta >= 0.0f && squared <= maxDelta * maxDelta)) return to;
  return from + offset / std::sqrt(squared) * maxDelta;
}

bool approximately(float a, float b) {
  const float tolerance =
      std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::abs(b - a) < tolerance;
}

bool approximately(Vec3 a, Vec3 b) {
  const Vec3 offset = a - b;
  return glm::dot(offset, offset) < 1e-10f;
}

Quat eulerToQuat(Vec3 degrees) {
  static const Quat noYaw = samebits::angleAxis(0.0f, kUp);
  static const Quat noPitch = samebits::angleAxis(0.0f, kRight);
  static const Quat noRoll = samebits::angleAxis(0.0f, kForward);
  const Vec3 radians = glm::radians(degrees);
  return turnAbout(radians.y, kUp, noYaw) * turnAbout(radians.x, kRight, noPitch) *
         turnAbout(radians.z, kForward, noRoll);
}

Vec3 quatToEuler(Quat rotation) { return eulerAngles(rotation, true); }

Quat withoutRoll(Quat rotation) { return eulerToQuat(eulerAngles(rotation, false)); }

Quat lookRotation(Vec3 forward, Vec3 up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return kIdentityRotation;
  const Vec3 f = forward / length;
  Vec3 right = glm::cross(up, f);
  if (glm::dot(right, right) < 1e-12f) {
    // Up is parallel to forward: take the up a pitch from the identity would give.
    const Vec3 substitute = std::abs(f.x) < 0.9f ? glm::cross(f, kRight) : kUp;
    // Looking straight up, f = (0, 1, 0) gives the substitute (0, 0, -1) and right (1, 0, 0).
    right = glm::cross(substitute, f);
  }
  right = glm::normalize(right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}

float angleBetween(Quat a, Quat b) {
  // The turn between them is conj(a) * b; atan2 keeps small angles exact where acos of the dot would not.
  const Quat turn = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
  return glm::degrees(2.0f * samebits::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  if (angle <= std::max(maxDegrees, 0.0f)) return to;
  return glm::normalize(samebits::slerp(from, to, std::max(maxDegrees, 0.0f) / angle));
}

}  // namespace rc
