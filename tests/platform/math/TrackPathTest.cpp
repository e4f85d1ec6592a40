#include <gtest/gtest.h>

#include "Axes.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/math/TrackPath.h"

namespace rc {
namespace {

using test::kX;
using test::kY;
using test::kZ;

void expectWithin(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_LT(glm::distance(actual, expected), tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// The curve a track piece should follow, written out from its definition: a cubic Bézier between
// neighbouring anchors; inner anchors put their controls on the bisector of the directions to their
// neighbours at 0.3 times each neighbour's distance; end anchors aim along the chord to their neighbour,
// at 0.3 times its length.
std::vector<std::array<Vec3, 4>> referenceSegments(const std::vector<Vec3>& a) {
  const std::size_t n = a.size();
  std::vector<Vec3> in(n), out(n);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    // Subtracting the two unit directions gives a vector along the curve, pointing back towards
    // the previous anchor; that is why the incoming control adds it and the outgoing one subtracts
    // it. For (0,0,0), (1,0,1), (2,0,0) the directions are (-0.707,0,-0.707) and (0.707,0,-0.707),
    // so the bisector is (-1,0,0) and the controls land at x = 0.576 and x = 1.424.
    const Vec3 bisector = glm::normalize(glm::normalize(a[i - 1] - a[i]) - glm::normalize(a[i + 1] - a[i]));
    in[i] = a[i] + bisector * 0.3f * glm::distance(a[i - 1], a[i]);
    out[i] = a[i] - bisector * 0.3f * glm::distance(a[i + 1], a[i]);
  }
  out[0] = a[0] + 0.3f * (a[1] - a[0]);
  in[n - 1] = a[n - 1] + 0.3f * (a[n - 2] - a[n - 1]);
  std::vector<std::array<Vec3, 4>> segments;
  for (std::size_t i = 0; i + 1 < n; ++i) segments.push_back({a[i], out[i], in[i + 1], a[i + 1]});
  return segments;
}

// The reference curve sampled far more densely than the path samples itself.
std::vector<Vec3> denseReference(const std::vector<Vec3>& anchors, int stepsPerSegment) {
  // The first anchor is seeded here and k starts at 1, so a joint shared by two segments appears
  // once. Six segments of 20000 steps give 120001 points.
  std::vector<Vec3> points{anchors.front()};
  for (const auto& s : referenceSegments(anchors)) {
    for (int k = 1; k <= stepsPerSegment; ++k) {
      // At k = stepsPerSegment t is exactly 1 and u exactly 0, so the last sample of a segment
      // equals its anchor bit for bit. The arc-length test finds anchors by that equality. Doubles
      // keep the rounding of the cubic below float precision.
      const double t = double(k) / stepsPerSegment, u = 1.0 - t;
      const glm::dvec3 p = u * u * u * glm::dvec3(s[0]) + 3 * u * u * t * glm::dvec3(s[1]) +
                           3 * u * t * t * glm::dvec3(s[2]) + t * t * t * glm::dvec3(s[3]);
      points.push_back(Vec3(p));
    }
  }
  return points;
}

// Sums in double because adding over a hundred thousand tiny steps in float would lose digits.
// Fewer than two points give 0.
double polylineLength(const std::vector<Vec3>& points) {
  double length = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i)
    length += glm::distance(glm::dvec3(points[i - 1]), glm::dvec3(points[i]));
  return length;
}

// Needs at least one point. On a tie the earlier point is kept, so where the nearest point is not
// unique, compare distances rather than points.
Vec3 bruteForceClosest(const std::vector<Vec3>& points, Vec3 query) {
  Vec3 best = points.front();
  for (const Vec3& p : points) {
    if (glm::distance(p, query) < glm::distance(best, query)) best = p;
  }
  return best;
}

// A typical piece: 2.5 units along x, bending sideways to +-0.5.
class SCurvePath : public testing::Test {
 protected:
  // Members are initialised in declaration order, so the anchors must stay above the path and the
  // two sampled curves that are built from them.
  const std::vector<Vec3> anchors{{0.0f, 0.0f, 0.0f},  {0.4f, 0.0f, 0.0f},  {0.8f, 0.0f, 0.5f},
                                  {1.25f, 0.0f, 0.0f}, {1.7f, 0.0f, -0.5f}, {2.1f, 0.0f, 0.0f},
                                  {2.5f, 0.0f, 0.0f}};
  const TrackPath path{anchors, false, PathSpace::XZ};
  const std::vector<Vec3> reference = denseReference(anchors, 20000);
  // Points 0.0003 apart at most: enough for a brute-force closest-point search.
  const std::vector<Vec3> searchable = denseReference(anchors, 2000);
};

TEST_F(SCurvePath, PassesThroughEveryAnchorAtItsArcLength) {
  std::size_t next = 0;
  double along = 0.0;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    if (i > 0) along += glm::distance(glm::dvec3(reference[i - 1]), glm::dvec3(reference[i]));
    if (next < anchors.size() && reference[i] == anchors[next]) {
      expectWithin(path.pointAtDistance(float(along), EndOfPath::Stop), anchors[next], 1e-3f);
      expectWithin(path.closestPointOnPath(anchors[next]), anchors[next], 1e-5f);
      ++next;
    }
  }
  EXPECT_EQ(next, anchors.size());
  expectWithin(path.pointAtTime(0.0f, EndOfPath::Stop), anchors.front(), 1e-6f);
  expectWithin(path.pointAtTime(1.0f, EndOfPath::Stop), anchors.back(), 1e-6f);
}

TEST_F(SCurvePath, LengthIsWithinATenthOfAPercentOfTheTrueCurve) {
  const double trueLength = polylineLength(reference);
  EXPECT_GT(trueLength, 2.5);
  EXPECT_NEAR(path.length(), trueLength, 1e-3 * trueLength);
}

TEST_F(SCurvePath, LiesOnTheCurveWithAutomaticControls) {
  for (std::size_t i = 0; i < reference.size(); i += 97) {
    expectWithin(path.closestPointOnPath(reference[i]), reference[i], 1e-3f);
  }
}

TEST_F(SCurvePath, ClosestPointMatchesABruteForceSearch) {
  // Points near the curve have one clear closest point; compare the points themselves.
  for (std::size_t i = 0; i < searchable.size(); i += 101) {
    const Vec3 query = searchable[i] + Vec3(0.03f * std::sin(float(i)), 0.2f, 0.04f * std::cos(float(i)));
    expectWithin(path.closestPointOnPath(query), bruteForceClosest(searchable, query), 1e-3f);
  }
  // Farther away the closest point may not be unique; its distance still has to be the least.
  for (float x = -0.5f; x <= 3.0f; x += 0.25f) {
    for (float z : {-1.0f, -0.3f, 0.3f, 1.0f}) {
      const Vec3 query{x, 0.0f, z};
      const Vec3 closest = path.closestPointOnPath(query);
      EXPECT_NEAR(glm::distance(closest, query), glm::distance(bruteForceClosest(searchable, query), query),
                  1e-3f);
      const float along = path.closestDistanceAlongPath(query);
      expectWithin(path.pointAtDistance(along, EndOfPath::Stop), closest, 1e-4f);
      EXPECT_NEAR(path.closestTimeOnPath(query), along / path.length(), 1e-5f);
    }
  }
}

// A closest-point search starts where the one before found its answer, a query by distance from
// the segment the one before found. Whatever was asked before, the answer is the one a path that
// was never asked gives, to the last bit: also between the two legs of a hairpin, where both lie
// almost equally near, and at the very distances of the path's vertices.
TEST(TrackPath, AnswersDoNotDependOnTheQueriesBefore) {
  const std::vector<Vec3> hairpin{{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}, {3.5f, 0, 0.5f},
                                  {3, 0, 1}, {1.5f, 0, 1}, {0, 0, 1}};
  const TrackPath asked(hairpin, false, PathSpace::XZ);
  const TrackPath neverAsked(hairpin, false, PathSpace::XZ);
  const auto fresh = [&] { return neverAsked; };  // a copy of a path that was never asked
  std::vector<Vec3> points;
  for (float x = -0.5f; x <= 4.0f; x += 0.3f) {
    for (float z : {-0.2f, 0.0f, 0.4999f, 0.5f, 0.5001f, 1.0f, 1.3f}) points.push_back({x, 0.0f, z});
  }
  std::vector<float> distances;
  for (float d = -0.5f; d <= asked.length() + 0.5f; d += 0.013f) distances.push_back(d);
  for (const Vec3& anchor : hairpin) distances.push_back(fresh().closestDistanceAlongPath(anchor));  // a vertex's own
  // Forwards and backwards, so the searches mostly start far from their answers.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Vec3& p : points) (void)asked.closestDistanceAlongPath(p);
    for (float d : distances) (void)asked.pointAtDistance(d, EndOfPath::Stop);
    std::reverse(points.begin(), points.end());
    std::reverse(distances.begin(), distances.end());
  }
  for (const Vec3& p : points) {
    (void)asked.closestDistanceAlongPath(Vec3(4.0f, 0.0f, 0.5f) - p);  // somewhere else first
    EXPECT_EQ(asked.closestDistanceAlongPath(p), fresh().closestDistanceAlongPath(p)) << p.x << ", " << p.z;
  }
  for (float d : distances) {
    for (float before : {asked.length() - d, d - 0.001f, d + 0.001f}) {  // far off, just short, just past
      (void)asked.pointAtDistance(before, EndOfPath::Stop);
      EXPECT_EQ(asked.pointAtDistance(d, EndOfPath::Stop), fresh().pointAtDistance(d, EndOfPath::Stop)) << d;
      (void)asked.rotationAtDistance(before, EndOfPath::Loop);
      EXPECT_EQ(asked.rotationAtDistance(d, EndOfPath::Loop), fresh().rotationAtDistance(d, EndOfPath::Loop)) << d;
    }
  }
}

TEST_F(SCurvePath, StopClampsAndLoopWrapsBeyondBothEnds) {
  const float length = path.length();
  struct Case {
    float distance;
    EndOfPath end;
    float expectedDistance;
  };
  const Case cases[] = {
      {-0.5f, EndOfPath::Stop, 0.0f},
      {-0.5f, EndOfPath::Loop, length - 0.5f},
      {length + 0.3f, EndOfPath::Stop, length},
      {length + 0.3f, EndOfPath::Loop, 0.3f},
      {length, EndOfPath::Loop, length},
      {2 * length + 0.2f, EndOfPath::Loop, 0.2f},
      {-length - 0.2f, EndOfPath::Loop, length - 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << (c.end == EndOfPath::Stop ? " stop" : " loop"));
    expectWithin(path.pointAtDistance(c.distance, c.end),
               path.pointAtDistance(c.expectedDistance, EndOfPath::Stop), 1e-4f);
    EXPECT_LT(angleBetween(path.rotationAtDistance(c.distance, c.end),
                           path.rotationAtDistance(c.expectedDistance, EndOfPath::Stop)),
              0.05f);
  }
  const float times[][3] = {{1.25f, 0, 0.25f}, {-0.1f, 0, 0.9f}, {1.5f, 1, 1.0f}, {-1.0f, 1, 0.0f}};
  for (const auto& t : times) {
    const EndOfPath end = t[1] == 0 ? EndOfPath::Loop : EndOfPath::Stop;
    expectWithin(path.pointAtTime(t[0], end), path.pointAtDistance(t[2] * length, EndOfPath::Stop), 1e-4f);
    EXPECT_LT(
        angleBetween(path.rotationAtTime(t[0], end), path.rotationAtDistance(t[2] * length, EndOfPath::Stop)),
        0.05f);
  }
}

TEST_F(SCurvePath, RotationFacesAlongTheCurveWithWorldUp) {
  for (float d = 0.01f; d < path.length() - 0.01f; d += 0.037f) {
    SCOPED_TRACE(d);
    const Quat rotation = path.rotationAtDistance(d, EndOfPath::Stop);
    const Vec3 tangent = glm::normalize(path.pointAtDistance(d + 2e-3f, EndOfPath::Stop) -
                                        path.pointAtDistance(d - 2e-3f, EndOfPath::Stop));
    expectWithin(rotation * kZ, tangent, 2e-2f);
    expectWithin(rotation * kY, kY, 1e-5f);
    expectWithin(rotation * kX, glm::cross(kY, tangent), 2e-2f);
  }
}

TEST_F(SCurvePath, NormalsAngleLeansTheUpAxisAboutTheTangent) {
  TrackPath leaning = path;
  leaning.setNormalsAngle(45.0f);
  for (float d = 0.0f; d < path.length(); d += 0.05f) {
    SCOPED_TRACE(d);
    const Quat upright = path.rotationAtDistance(d, EndOfPath::Stop);
    const Quat leaned = leaning.rotationAtDistance(d, EndOfPath::Stop);
    const Vec3 forward = leaned * kZ;
    const Vec3 up = leaned * kY;
    expectWithin(forward, upright * kZ, 1e-5f);
    EXPECT_NEAR(glm::dot(up, kY), std::cos(glm::radians(45.0f)), 1e-4f);
    EXPECT_NEAR(glm::dot(up, forward), 0.0f, 1e-5f);
    expectWithin(leaned * kX, glm::cross(up, forward), 1e-5f);
    // The lean is pure roll: dropping it gives the upright rotation back.
    const Vec3 euler = quatToEuler(leaned);
    EXPECT_NEAR(euler.z, 45.0f, 1e-2f);
    EXPECT_LT(angleBetween(eulerToQuat({euler.x, euler.y, 0.0f}), upright), 0.02f);
  }
  leaning.setNormalsAngle(0.0f);
  EXPECT_LT(angleBetween(leaning.rotationAtDistance(1.0f, EndOfPath::Stop),
                         path.rotationAtDistance(1.0f, EndOfPath::Stop)),
            1e-3f);
}

TEST_F(SCurvePath, FlattensAnchorsOntoTheGround) {
  std::vector<Vec3> lifted = anchors;
  // Heights climb from 0 to 1.8 over the seven anchors. If they were dropped only from the
  // returned points and not from the curve itself, the length would come out greater than that of
  // the flat path.
  for (std::size_t i = 0; i < lifted.size(); ++i) lifted[i].y = 0.3f * float(i);
  const TrackPath flat(lifted, false, PathSpace::XZ);
  EXPECT_NEAR(flat.length(), path.length(), 1e-6f);
  for (float t = 0.0f; t <= 1.0f; t += 0.1f) EXPECT_EQ(flat.pointAtTime(t, EndOfPath::Stop).y, 0.0f);
}

TEST(TrackPath, ControlsSitOnTheBisectorAtThreeTenthsOfTheNeighbourDistance) {
  // Apex (1, 0, 1): its controls lie 0.3 * sqrt(2) along x either side, at (0.575736, 0, 1) and
  // (1.424264, 0, 1); the ends aim along their chords, with controls at (0.3, 0, 0.3) and (1.7, 0, 0.3).
  // So the first segment's midpoint is (0 + 3 * 0.3 + 3 * 0.575736 + 1) / 8 = 0.453401 along x and
  // (0 + 3 * 0.3 + 3 * 1 + 1) / 8 = 0.6125 along z, and the ends leave along the diagonals.
  const TrackPath path({{0, 0, 0}, {1, 0, 1}, {2, 0, 0}}, false, PathSpace::XZ);
  expectWithin(path.closestPointOnPath({0.453401f, 0.0f, 0.6125f}), {0.453401f, 0.0f, 0.6125f}, 1e-4f);
  expectWithin(path.closestPointOnPath({1.546599f, 0.0f, 0.6125f}), {1.546599f, 0.0f, 0.6125f}, 1e-4f);
  expectWithin(path.pointAtTime(0.5f, EndOfPath::Stop), {1, 0, 1}, 1e-4f);
  expectWithin(path.rotationAtTime(0.5f, EndOfPath::Stop) * kZ, kX, 1e-3f);
  expectWithin(path.rotationAtDistance(0.0f, EndOfPath::Stop) * kZ, glm::normalize(Vec3(1.0f, 0.0f, 1.0f)),
             1e-3f);
  expectWithin(path.rotationAtTime(1.0f, EndOfPath::Stop) * kZ, glm::normalize(Vec3(1.0f, 0.0f, -1.0f)), 1e-3f);
}

TEST(TrackPath, OpenPathsSharingAnEndMeetWithOneSlopeWhenItsNeighboursAreInLine) {
  // Two pieces meet at (2, 0, 0.1); the anchors either side of the joint are point reflections of
  // each other about it, while the bends beyond them differ.
  const TrackPath before({{0, 0, 0}, {0.8f, 0, 0.5f}, {1.4f, 0, 0.4f}, {2, 0, 0.1f}}, false, PathSpace::XZ);
  const TrackPath after({{2, 0, 0.1f}, {2.6f, 0, -0.2f}, {3.3f, 0, 0.45f}, {4, 0, 0}}, false, PathSpace::XZ);
  const Vec3 chord = glm::normalize(Vec3(0.6f, 0.0f, -0.3f));
  expectWithin(before.rotationAtTime(1.0f, EndOfPath::Stop) * kZ, chord, 1e-5f);
  expectWithin(after.rotationAtTime(0.0f, EndOfPath::Stop) * kZ, chord, 1e-5f);
}

TEST(TrackPath, TheExactEndsAnswerClosestTimesOfExactlyZeroAndOne) {
  // The train has arrived when the closest time of its position reaches 1; a time a rounding short
  // of it would keep it rolling for ever. Pieces of many lengths, near and far from the origin.
  std::vector<std::vector<Vec3>> cases = {
      {{-2.5f, 0, 0}, {-1.25f, 0, 0.3f}, {0, 0, 0}, {0, 0, 0}, {1.25f, 0, -0.3f}, {2.5f, 0, 0}},
      {{0, 0, 0}, {1, 0.5f, 0}, {2, 0, 0.5f}, {3, 1, 0}},
  };
  for (int k = 0; k < 60; ++k) {
    // The start moves out to x = 2.5 * 59 * 59 = 8702.5, where neighbouring floats are about 0.001
    // apart, so rounding has every chance to show. Lengths run from 2 to about 4.18.
    const float x = 2.5f * float(k * k), start = 0.2f * std::sin(float(k)), end = 0.2f * std::cos(float(k));
    const float length = 2.0f + 0.037f * float(k);
    cases.push_back({{x, 0, start},
                     {x + 0.1f, 0, start},
                     {x + 0.2f, 0, start},
                     {x + length / 3, 0, 0.5f * std::sin(float(3 * k))},
                     {x + 2 * length / 3, 0, 0.5f * std::cos(float(5 * k))},
                     {x + length - 0.2f, 0, end},
                     {x + length - 0.1f, 0, end},
                     {x + length, 0, end}});
  }
  for (const auto& anchors : cases) {
    SCOPED_TRACE(testing::Message() << anchors.front().x << " to " << anchors.back().x);
    const TrackPath path(anchors, false, PathSpace::XYZ);
    // Overshooting by a whole unit under Stop must give the last anchor bit for bit; the exact
    // comparisons that follow build on this point, so a mismatch ends the test.
    const Vec3 end = path.pointAtDistance(path.length() + 1.0f, EndOfPath::Stop);
    ASSERT_EQ(end, anchors.back());
    EXPECT_EQ(path.pointAtTime(1.0f, EndOfPath::Stop), end);
    EXPECT_EQ(path.closestTimeOnPath(end), 1.0f);
    EXPECT_EQ(path.closestDistanceAlongPath(end), path.length());
    // A query half a unit beyond the end still projects onto the end itself, so the time must be
    // exactly 1 there as well.
    EXPECT_EQ(path.closestTimeOnPath(end + Vec3(0.5f, 0.0f, 0.0f)), 1.0f);
    EXPECT_EQ(path.closestTimeOnPath(path.pointAtTime(0.0f, EndOfPath::Stop)), 0.0f);
    EXPECT_EQ(path.closestTimeOnPath(anchors.front()), 0.0f);
  }
}

TEST(TrackPath, ClosedPathJoinsSmoothlyAndWrapsAround) {
  const std::vector<Vec3> square{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  const TrackPath path(square, true, PathSpace::XZ);
  const float length = path.length();
  // It bulges out past the square's sides but stays inside the circle through its corners.
  EXPECT_GT(length, 4.0f);
  EXPECT_LT(length, 3.14159f * std::sqrt(2.0f));
  // By symmetry each anchor sits a quarter of the way further round.
  for (int i = 0; i < 4; ++i)
    expectWithin(path.pointAtDistance(i * length / 4, EndOfPath::Stop), square[i], 1e-3f);
  expectWithin(path.pointAtDistance(length, EndOfPath::Stop), square[0], 1e-6f);
  expectWithin(path.pointAtDistance(length + 0.1f, EndOfPath::Loop),
             path.pointAtDistance(0.1f, EndOfPath::Stop), 1e-4f);
  expectWithin(path.pointAtDistance(-0.1f, EndOfPath::Loop),
             path.pointAtDistance(length - 0.1f, EndOfPath::Stop), 1e-4f);
  EXPECT_LT(angleBetween(path.rotationAtDistance(length - 1e-3f, EndOfPath::Stop),
                         path.rotationAtDistance(1e-3f, EndOfPath::Stop)),
            1.0f);
  EXPECT_NEAR(path.closestDistanceAlongPath({0.5f, 0.0f, -0.5f}),
              path.closestDistanceAlongPath(path.pointAtTime(0.125f, EndOfPath::Stop)), 1e-3f);
}

TEST(TrackPath, FullSpaceKeepsHeightsAndAnUpAxisAboveTheTangent) {
  const std::vector<Vec3> hills{{0, 0, 0}, {1, 0.5f, 0}, {2, 0, 0.5f}, {3, 1, 0}};
  const TrackPath path(hills, false, PathSpace::XYZ);
  for (const Vec3& anchor : hills) expectWithin(path.closestPointOnPath(anchor), anchor, 1e-5f);
  for (float d = 0.0f; d <= path.length(); d += 0.05f) {
    const Quat rotation = path.rotationAtDistance(d, EndOfPath::Stop);
    const Vec3 tangent = glm::normalize(path.pointAtDistance(d + 2e-3f, EndOfPath::Stop) -
                                        path.pointAtDistance(d - 2e-3f, EndOfPath::Stop));
    const Vec3 up = rotation * kY;
    expectWithin(rotation * kZ, tangent, 2e-2f);
    EXPECT_LT(angleBetween(rotation, lookRotation(tangent, kY)), 1.2f) << d;
    EXPECT_GT(up.y, 0.5f) << d;
    EXPECT_NEAR((rotation * kX).y, 0.0f, 1e-4f) << d;  // no roll against world up
  }
}

TEST(TrackPath, RepeatedJointAnchorStaysFinite) {
  // The wagons' path joins two pieces and lists the joint twice.
  const std::vector<Vec3> joined{{-2.5f, 0, 0}, {-1.25f, 0, 0.3f}, {0, 0, 0},
                                 {0, 0, 0},     {1.25f, 0, -0.3f}, {2.5f, 0, 0}};
  const TrackPath path(joined, false, PathSpace::XZ);
  EXPECT_GT(path.length(), 5.0f);
  for (float d = -0.2f; d <= path.length() + 0.2f; d += 0.01f) {
    const Vec3 p = path.pointAtDistance(d, EndOfPath::Loop);
    const Quat r = path.rotationAtDistance(d, EndOfPath::Loop);
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << d;
    ASSERT_NEAR(glm::length(r), 1.0f, 1e-4f) << d;
  }
  for (const Vec3& anchor : joined) expectWithin(path.closestPointOnPath(anchor), anchor, 1e-5f);
}

TEST(TrackPath, PathsWithoutLengthAnswerSafelyAndWarnOnce) {
  struct Case {
    std::vector<Vec3> anchors;
    Vec3 fixed;
  };
  // No anchors, one anchor, and three in the same place. The fixed answer is the origin without
  // anchors and otherwise the anchor laid on the ground, so (1, 2, 3) becomes (1, 0, 3).
  const Case cases[] = {
      {{}, Vec3(0.0f)}, {{{1, 2, 3}}, {1, 0, 3}}, {{{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}, {1, 0, 1}}};
  for (const Case& c : cases) {
    // Declared before the path so that a warning from the constructor counts as well. Eight
    // queries follow, yet one warning in total is expected.
    log::Capture capture;
    const TrackPath path(c.anchors, false, PathSpace::XZ);
    EXPECT_EQ(path.length(), 0.0f);
    EXPECT_EQ(path.pointAtDistance(1.0f, EndOfPath::Loop), c.fixed);
    EXPECT_EQ(path.pointAtTime(0.5f, EndOfPath::Stop), c.fixed);
    EXPECT_EQ(path.rotationAtDistance(-1.0f, EndOfPath::Loop), kIdentityRotation);
    EXPECT_EQ(path.rotationAtTime(2.0f, EndOfPath::Loop), kIdentityRotation);
    EXPECT_EQ(path.closestPointOnPath({5, 5, 5}), c.fixed);
    EXPECT_EQ(path.closestDistanceAlongPath({5, 5, 5}), 0.0f);
    EXPECT_EQ(path.closestTimeOnPath({5, 5, 5}), 0.0f);
    EXPECT_EQ(capture.warnings(), 1) << c.anchors.size() << " anchors";
  }
  log::Capture capture;
  EXPECT_EQ(TrackPath().pointAtDistance(0.0f, EndOfPath::Stop), Vec3(0.0f));
  EXPECT_EQ(capture.warnings(), 1);
}

TEST(TrackPath, CopiesAreIndependentValues) {
  const TrackPath original({{0, 0, 0}, {1, 0, 0.5f}, {2, 0, 0}}, false, PathSpace::XZ);
  TrackPath copy = original;
  copy.setNormalsAngle(45.0f);
  EXPECT_LT(
      angleBetween(original.rotationAtTime(0.3f, EndOfPath::Stop),
                   copy.rotationAtTime(0.3f, EndOfPath::Stop) * glm::angleAxis(glm::radians(-45.0f), kZ)),
      1e-3f);
  expectWithin(original.rotationAtTime(0.3f, EndOfPath::Stop) * kY, kY, 1e-5f);
  EXPECT_EQ(copy.length(), original.length());
}

}  // namespace
}  // namespace rc
