#pragma once
// Vectors, rotations and the small helpers the game's movement code uses.
//
//   rc::Quat yaw = rc::eulerToQuat({0.0f, 90.0f, 0.0f});   // a quarter turn: +z now points along +x
//   rc::Vec3 e = rc::quatToEuler(yaw);                      // (0, 90, 0)
//   pos = rc::moveTowards(pos, target, 0.1f);               // never passes the target
//   cam = rc::rotateTowards(cam, holder, speed * dt);       // at most speed * dt degrees
//   if (rc::approximately(pos, target)) moving = false;     // squared distance below 1e-10
//   rc::Quat look = rc::lookRotation(target - pos, {0.0f, 1.0f, 0.0f});
//
// An object's own axes are x right, y up, z forward. Euler angles are degrees applied z first, then x,
// then y (roll, pitch, yaw); a positive pitch turns the forward axis downwards.

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// The rotation that leaves every axis where it is.
inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

/// Clamps `value` to [0, 1].
inline float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// A share from outside (a setting, a slider, a fill): clamped to [0, 1], a NaN counts as 0.
inline float shareOrZero(float value) { return std::isnan(value) ? 0.0f : clamp01(value); }

/// Blends from `a` (t = 0) to `b` (t = 1); `t` is clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

/// Where `value` lies between `a` (0) and `b` (1), clamped to [0, 1]; 0 when `a` equals `b`.
inline float inverseLerp(float a, float b, float value) {
  return a == b ? 0.0f : clamp01((value - a) / (b - a));
}

/// Moves `from` towards `to` by at most `maxDelta` and returns `to` once it is within reach.
float moveTowards(float from, float to, float maxDelta);

/// Moves `from` in a straight line towards `to` by at most `maxDelta`; never passes `to`.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta);

/// True when the two numbers differ by less than a millionth of the larger (or a tiny absolute amount).
bool approximately(float a, float b);

/// True when the squared distance between the two points is below 1e-10.
bool approximately(Vec3 a, Vec3 b);

/// The rotation for Euler angles in degrees: roll about z first, then pitch about x, then yaw about y.
Quat eulerToQuat(Vec3 degrees);

/// The Euler angles in degrees, each in [0, 360), that `eulerToQuat` turns back into `rotation`.
/// Looking straight up or down the roll is reported as 0 and folded into the yaw.
Vec3 quatToEuler(Quat rotation);

/// `rotation` with its roll dropped: exactly eulerToQuat of its quatToEuler angles with the roll set
/// to 0, for the price of one angle less.
Quat withoutRoll(Quat rotation);

/// The rotation whose +z points along `forward` and whose +y leans as far towards `up` as it can
/// (right = up x forward). A zero `forward` gives the identity; an `up` parallel to `forward` is
/// replaced by a perpendicular one.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));

/// The angle in degrees, in [0, 180], of the turn that takes rotation `a` to rotation `b`.
float angleBetween(Quat a, Quat b);

/// Turns `from` towards `to` by at most `maxDegrees` along the shorter way and returns `to` once within
/// reach; a negative `maxDegrees` counts as 0.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

}  // namespace rc
