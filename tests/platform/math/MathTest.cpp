/*
 * Checks the rotation, stepping, comparison and interpolation functions against values worked out
 * by hand, with +x right, +y up and +z forward. Rotations are mostly judged by where they send an
 * axis or by the angle between them, because q and -q are the same rotation. Tolerances are small
 * but present, except where a function must land on its target exactly and where two ways of
 * computing must agree to the last bit.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "Axes.h"
#include "platform/compat/BitCast.h"
#include "platform/math/SameBits.h"
#include "platform/math/Math.h"

namespace rc {
namespace {

using test::kX;
using test::kY;
using test::kZ;

// Compares part by part, so a failure names the axis. The default tolerance suits unit vectors;
// callers comparing degrees pass a wider one.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// degrees holds pitch, yaw and roll as x, y and z; the rotation made from them must carry axis to
// rotated.
struct EulerCase {
  Vec3 degrees;
  Vec3 axis;
  Vec3 rotated;
};

// Roll (z) applies first, then pitch (x), then yaw (y); a positive pitch turns forward downwards.
TEST(EulerAngles, RotateAxesRollFirstThenPitchThenYaw) {
  const EulerCase cases[] = {
      {{0, 90, 0}, kZ, kX},    // yaw turns forward to the right
      {{90, 0, 0}, kZ, -kY},   // pitch turns forward down
      {{0, 0, 90}, kX, kY},    // roll turns right to up
      {{0, 90, 90}, kX, kY},   // roll before yaw (yaw first would give -z)
      {{90, 0, 90}, kX, kZ},   // roll before pitch (pitch first would give +y)
      {{90, 90, 0}, kX, -kZ},  // pitch before yaw (yaw first would give +y)
      {{0, 180, 0}, kZ, -kZ}, {{0, -90, 0}, kZ, -kX},
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees.x << " " << c.degrees.y << " " << c.degrees.z);
    expectNear(eulerToQuat(c.degrees) * c.axis, c.rotated);
  }
}

TEST(EulerAngles, RoundTripToTheSameAnglesInZeroTo360) {
  // Each pair is the input and the angles expected back. All pitches lie within 90 degrees of
  // level (300 is -60); one beyond, such as 100, is the same rotation as 80 with yaw and roll
  // turned by 180, so it could not be relied on to come back as given.
  const Vec3 cases[][2] = {
      {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},     {{-10, -20, -30}, {350, 340, 330}},
      {{80, 200, 300}, {80, 200, 300}}, {{300, 45, 170}, {300, 45, 170}}, {{0, 359.5f, 0}, {0, 359.5f, 0}},
      {{0, 720 + 15, 0}, {0, 15, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0].x << " " << c[0].y << " " << c[0].z);
    // Differences are not wrapped: 359.999 where 0 is expected would fail.
    expectNear(quatToEuler(eulerToQuat(c[0])), c[1], 2e-3f);
  }
}

TEST(EulerAngles, StraightDownFoldsTheRollIntoTheYaw) {
  // Looking straight down, roll and yaw turn about the same line in opposite senses, so only their
  // difference counts: 40 - 25 = 15 of yaw with no roll is the same rotation.
  const Quat q = eulerToQuat({90, 40, 25});
  const Vec3 e = quatToEuler(q);
  EXPECT_NEAR(e.x, 90.0f, 0.05f);
  EXPECT_FLOAT_EQ(e.z, 0.0f);
  EXPECT_LT(angleBetween(eulerToQuat(e), q), 0.05f);
}

TEST(EulerAngles, RemovingTheRollKeepsHeadingAndPitch) {
  const Quat leaning = eulerToQuat({20, 70, 45});
  const Quat upright = withoutRoll(leaning);
  expectNear(upright * kZ, leaning * kZ);
  // Without roll the right axis lies level, whatever the heading and pitch.
  EXPECT_NEAR((upright * kX).y, 0.0f, 1e-5f);
}

// A run's outcome hangs on every bit of these (the train's pose feeds the physics), so the short
// ways must give exactly what the long ways give, zeros' signs included: eulerToQuat skips the
// sine and cosine of parts that are exactly +0, withoutRoll the roll it would throw away.
std::array<std::uint32_t, 4> bitsOf(Quat q) {
  // Compared as integers because == on floats takes +0 and -0 as equal.
  return {bitCast<std::uint32_t>(q.w), bitCast<std::uint32_t>(q.x), bitCast<std::uint32_t>(q.y),
          bitCast<std::uint32_t>(q.z)};
}

TEST(EulerAngles, TheShortWaysGiveTheLongWaysBitsExactly) {
  // Puts -0 in each of the three places, since only an exact +0 may be skipped: the sine of -0 is
  // -0, and its sign can carry into the product.
  const Vec3 angles[] = {{0, 0, 0},    {-0.0f, 0, 0}, {0, -0.0f, 0},  {0, 0, -0.0f}, {0, 37.5f, 0},
                         {12, 0, -0.0f}, {0, 0, 90}, {-0.0f, 200, 0}, {20, 70, 45}, {90, 40, 25},
                         {270, 0, 0},  {359.9f, 0.01f, 0}};
  for (const Vec3& a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " " << a.z);
    const Vec3 r = glm::radians(a);
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    const Quat longWay =
        samebits::angleAxis(r.y, kY) * samebits::angleAxis(r.x, kX) * samebits::angleAxis(r.z, kZ);
    EXPECT_EQ(bitsOf(eulerToQuat(a)), bitsOf(longWay));
    const Quat q = glm::normalize(longWay);
    Vec3 e = quatToEuler(q);
    // The long way to drop the roll: read the angles, set the roll to +0 and build the rotation
    // anew.
    e.z = 0.0f;
    EXPECT_EQ(bitsOf(withoutRoll(q)), bitsOf(eulerToQuat(e)));
  }
  // Flat track: a turn about up alone, whose pitch comes out as a zero of either sign.
  for (float yaw = -180.0f; yaw <= 180.0f; yaw += 7.5f) {
    const Quat flat = samebits::angleAxis(glm::radians(yaw), kY);
    Vec3 e = quatToEuler(flat);
    e.z = 0.0f;
    EXPECT_EQ(bitsOf(withoutRoll(flat)), bitsOf(eulerToQuat(e))) << yaw;
  }
}

TEST(MoveTowards, StepsByAtMostTheDeltaAndStopsOnTheTarget) {
  // 5 from the origin (3-4-5), so four steps of 1.2 cover 4.8 and the fifth has only 0.2 left.
  const Vec3 target{3.0f, 0.0f, 4.0f};
  Vec3 position{0.0f};
  float travelled = 0.0f;
  for (int i = 0; i < 5; ++i) {
    const Vec3 next = moveTowards(position, target, 1.2f);
    travelled += glm::distance(next, position);
    EXPECT_LE(glm::distance(next, position), 1.2f + 1e-5f);
    EXPECT_LE(glm::distance(next, target), glm::distance(position, target));
    position = next;
  }
  // Exact on purpose: the last step must return the target itself, not a sum that is off by
  // rounding.
  EXPECT_EQ(position, target);
  EXPECT_NEAR(travelled, 5.0f, 1e-4f);
}

TEST(MoveTowards, OnNumbersNeverPassesTheTarget) {
  const float cases[][4] = {
      // from, to, delta, expected
      {0.0f, 1.0f, 0.3f, 0.3f},   {0.0f, 1.0f, 2.0f, 1.0f}, {1.0f, -1.0f, 0.5f, 0.5f},
      {1.0f, -1.0f, 5.0f, -1.0f}, {2.0f, 2.0f, 0.1f, 2.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(moveTowards(c[0], c[1], c[2]), c[3]) << c[0] << " " << c[1];
}

TEST(Approximately, VectorsAreEqualWhenTheSquaredDistanceIsBelowOneTenBillionth) {
  EXPECT_TRUE(approximately(Vec3(1, 2, 3), Vec3(1, 2, 3)));
  // 0.9e-5 squared is 0.81e-10, under the limit of 1e-10; 1.1e-5 squared is 1.21e-10, over it.
  EXPECT_TRUE(approximately(Vec3(0.0f), Vec3(0.9e-5f, 0.0f, 0.0f)));
  EXPECT_FALSE(approximately(Vec3(0.0f), Vec3(1.1e-5f, 0.0f, 0.0f)));
  // Each part alone would pass at 0.64e-10, but together they make 1.28e-10.
  EXPECT_FALSE(approximately(Vec3(0.0f), Vec3(0.8e-5f, 0.8e-5f, 0.0f)));
}

TEST(Approximately, NumbersAreEqualWithinAMillionthOfTheirSize) {
  // A millionth of 1000 is 0.001, so 0.0005 is within it and 0.01 is not.
  EXPECT_TRUE(approximately(1000.0f, 1000.0005f));
  EXPECT_FALSE(approximately(1000.0f, 1000.01f));
  EXPECT_TRUE(approximately(0.0f, 0.0f));
  // The tolerance shrinks with the numbers, so next to zero even 1e-7 counts as different.
  EXPECT_FALSE(approximately(0.0f, 1e-7f));
}

TEST(RotateTowards, TurnsByTheStepWithoutOvershooting) {
  const Quat from = kIdentityRotation;
  // Not a multiple of the step: after nine turns of 10 degrees 5 are left, and the tenth must stop
  // there.
  const Quat to = eulerToQuat({0, 95, 0});
  Quat current = from;
  for (int i = 1; i <= 10; ++i) {
    current = rotateTowards(current, to, 10.0f);
    EXPECT_NEAR(angleBetween(current, to), std::max(95.0f - 10.0f * i, 0.0f), 1e-2f) << i;
  }
  EXPECT_EQ(current, to);
  // A negative step leaves the rotation alone; it does not turn away from the target.
  EXPECT_EQ(rotateTowards(from, to, -5.0f), from);
}

TEST(RotateTowards, TakesTheShorterWayRound) {
  // From 350 to 10 is 20 degrees up through 0, or 340 the other way; the wrong way would give 345.
  const Quat current = rotateTowards(eulerToQuat({0, 350, 0}), eulerToQuat({0, 10, 0}), 5.0f);
  EXPECT_NEAR(quatToEuler(current).y, 355.0f, 1e-2f);
}

TEST(AngleBetween, MeasuresTheTurnInDegrees) {
  EXPECT_NEAR(angleBetween(kIdentityRotation, eulerToQuat({0, 90, 0})), 90.0f, 1e-3f);
  // The cosine of half this angle is within about 1e-7 of 1, near the last digit a float holds, so
  // an arc cosine of it alone would be too coarse for this tolerance.
  EXPECT_NEAR(angleBetween(eulerToQuat({0, 0, 10}), eulerToQuat({0, 0, 10.05f})), 0.05f, 1e-3f);
  EXPECT_NEAR(angleBetween(kIdentityRotation, -kIdentityRotation), 0.0f, 1e-4f);
}

TEST(LookRotation, PointsForwardAndKeepsUpAsCloseAsItCan) {
  const Vec3 forward = glm::normalize(Vec3(1.0f, -0.5f, 2.0f));
  // The factor of 3 checks that the direction's length doesn't matter.
  const Quat q = lookRotation(forward * 3.0f, kY);
  expectNear(q * kZ, forward);
  const Vec3 up = q * kY;
  EXPECT_GT(up.y, 0.0f);
  EXPECT_NEAR(glm::dot(up, forward), 0.0f, 1e-5f);
  expectNear(q * kX, glm::cross(up, forward));
  EXPECT_NEAR((q * kX).y, 0.0f, 1e-5f);  // no roll against world up
}

TEST(LookRotation, HandlesDegenerateDirections) {
  EXPECT_EQ(lookRotation(Vec3(0.0f), kY), kIdentityRotation);
  // Forward and up are parallel here, so their cross product is zero and gives no right axis; one
  // has to be chosen, and the check below fixes it to +x.
  const Quat up = lookRotation(kY, kY);
  expectNear(up * kZ, kY);
  expectNear(up * kX, kX);
  expectNear(lookRotation(-kY, kY) * kZ, -kY);
  expectNear(lookRotation(kX, kX) * kZ, kX);
}

TEST(Interpolation, LerpInverseLerpAndClampStayWithinTheirRange) {
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(inverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
  EXPECT_FLOAT_EQ(inverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // An empty range would divide 0 by 0; the answer must be 0, not NaN.
  EXPECT_FLOAT_EQ(inverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(clamp01(-0.1f), 0.0f);
  EXPECT_FLOAT_EQ(clamp01(0.4f), 0.4f);
  // NaN fails every ordered comparison, so a plain clamp could let it through; here it has to
  // become 0.
  EXPECT_FLOAT_EQ(shareOrZero(std::nanf("")), 0.0f);
  EXPECT_FLOAT_EQ(shareOrZero(7.0f), 1.0f);
}

}  // namespace
}  // namespace rc
