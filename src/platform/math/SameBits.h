#pragma once
// The angle functions of the game's movement code, giving the same bits on every build.
//
//   rc::Vec3 forward{1.0f, 0.0f, 1.0f};
//   float heading = rc::samebits::atan2(forward.x, forward.z);         // pi/4: radians in [-pi, pi]
//   float s = rc::samebits::sin(heading), c = rc::samebits::cos(heading);
//   rc::Quat turn = rc::samebits::angleAxis(heading, {0.0f, 1.0f, 0.0f});
//
// What the run does goes through these: the train's heading is read as Euler angles and turned
// back into a rotation every step, and the track's curves are sampled by a turn angle. The C
// libraries do not agree on the last bit of sin, atan2 or hypot (glibc and the browser build's
// musl differ in 0.2 % of atan2f results, 1.4 % of sinf and 13 % of hypotf), and a last-bit
// difference can move a coin pickup by a physics step, so a record would replay differently in
// the browser than on the desktop, or on a machine with another C library. These use only
// + - * / and sqrt in double precision, which IEEE 754 rounds the same everywhere, and round to
// float once at the end; the results are within one float ulp of the exact value (almost always
// the nearest float). The build turns off fused multiply-adds (-ffp-contract=off) for the same
// reason. Drawing code may use std:: maths: a picture may differ by a pixel, a run may not.

#include "platform/math/Math.h"

namespace rc::samebits {

/// sin(radians); NaN for an infinite or NaN angle. Accurate for |radians| up to about 10^6.
float sin(float radians);
/// cos(radians); NaN for an infinite or NaN angle. Accurate for |radians| up to about 10^6.
float cos(float radians);
/// The angle of the point (x, y) from the +x axis, in [-pi, pi], with C's atan2 signs and zeros.
float atan2(float y, float x);
/// sqrt(x² + y²) without overflow; infinite when either is.
float hypot(float x, float y);

/// The rotation by `radians` about the unit vector `axis` (glm::angleAxis with these sines).
Quat angleAxis(float radians, Vec3 axis);
/// The rotation `t` of the way from `from` to `to` along the shorter arc (glm::slerp with these
/// sines); nearly equal rotations are blended linearly.
Quat slerp(Quat from, Quat to, float t);

}  // namespace rc::samebits
