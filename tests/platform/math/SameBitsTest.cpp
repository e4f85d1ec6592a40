#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "platform/math/SameBits.h"

namespace rc {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPiF = 3.14159265358979f;

std::uint32_t bitsOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Floats between two finite values of one sign: 0 when equal, 1 for neighbours.
std::int64_t ulpsApart(float a, float b) {
  const auto ordered = [](float v) {
    const std::int64_t bits = bitsOf(v) & 0x7fffffffu;
    return std::signbit(v) ? -bits : bits;
  };
  return std::llabs(ordered(a) - ordered(b));
}

struct Sweep {
  std::string name;
  std::function<float(float, float)> ours;
  std::function<double(double, double)> exact;  // double precision: far finer than a float ulp
  float lo, hi;                                 // both arguments swept over [lo, hi]
};

// Over a dense sweep each result is within one float ulp of the exact value, and nearly always
// the nearest float: a wrong series term or a lost bit of the reduction shows as many misses.
TEST(SameBits, StayWithinOneUlpOfTheExactValue) {
  const Sweep sweeps[] = {
      {"sin", [](float x, float) { return samebits::sin(x); }, [](double x, double) { return std::sin(x); }, -400, 400},
      {"cos", [](float x, float) { return samebits::cos(x); }, [](double x, double) { return std::cos(x); }, -400, 400},
      {"atan2", [](float y, float x) { return samebits::atan2(y, x); }, [](double y, double x) { return std::atan2(y, x); },
       -3, 3},
      {"hypot", [](float x, float y) { return samebits::hypot(x, y); }, [](double x, double y) { return std::hypot(x, y); },
       -1e3f, 1e3f},
  };
  constexpr int kSteps = 200000;
  for (const Sweep& sweep : sweeps) {
    SCOPED_TRACE(sweep.name);
    int notNearest = 0;
    std::int64_t worst = 0;
    for (int i = 0; i < kSteps; ++i) {
      const float a = sweep.lo + (sweep.hi - sweep.lo) * static_cast<float>(i) / kSteps;
      // The second argument walks at another pace, so every pairing of signs and sizes occurs.
      const float b = sweep.lo + (sweep.hi - sweep.lo) * static_cast<float>((i * 7919) % kSteps) / kSteps;
      const float ours = sweep.ours(a, b);
      const float nearest = static_cast<float>(sweep.exact(a, b));
      worst = std::max(worst, ulpsApart(ours, nearest));
      notNearest += ours != nearest;
    }
    EXPECT_LE(worst, 1);
    EXPECT_LT(notNearest, kSteps / 1000) << notNearest << " of " << kSteps << " not the nearest float";
  }
}

struct EdgeCase {
  float y, x, atan2;
};

// The edges follow C's atan2: the signs of zeros pick the half-turn, infinities the octant.
TEST(SameBits, KeepCsSignsZerosAndInfinities) {
  const EdgeCase cases[] = {
      {0.0f, 1.0f, 0.0f},         {-0.0f, 1.0f, -0.0f},       {0.0f, -1.0f, kPiF},       {-0.0f, -1.0f, -kPiF},
      {0.0f, 0.0f, 0.0f},         {0.0f, -0.0f, kPiF},        {-0.0f, -0.0f, -kPiF},     {1.0f, 0.0f, kPiF / 2},
      {-1.0f, -0.0f, -kPiF / 2},  {kInf, kInf, kPiF / 4},     {kInf, -kInf, 3 * kPiF / 4}, {-kInf, 5.0f, -kPiF / 2},
      {3.0f, -kInf, kPiF},        {-3.0f, kInf, -0.0f},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "atan2(" << c.y << ", " << c.x << ")");
    EXPECT_EQ(bitsOf(samebits::atan2(c.y, c.x)), bitsOf(c.atan2));
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float bad : {kInf, -kInf, nan}) {
    EXPECT_TRUE(std::isnan(samebits::sin(bad)));
    EXPECT_TRUE(std::isnan(samebits::cos(bad)));
  }
  EXPECT_TRUE(std::isnan(samebits::atan2(nan, 1.0f)));
  EXPECT_EQ(samebits::hypot(kInf, nan), kInf);
  EXPECT_EQ(samebits::hypot(3e38f, 3e38f), std::hypot(3e38f, 3e38f));  // beyond float, not beyond double
  EXPECT_EQ(bitsOf(samebits::sin(-0.0f)), bitsOf(-0.0f));
  EXPECT_EQ(samebits::cos(0.0f), 1.0f);
}

// The rotations agree with glm's, which takes its sines from the C library.
TEST(SameBits, RotationsAgreeWithGlm) {
  const Vec3 axes[] = {{0, 1, 0}, {1, 0, 0}, glm::normalize(Vec3{1, -2, 3})};
  for (const Vec3& axis : axes) {
    for (float radians : {0.0f, 0.3f, -1.2f, 3.0f, 7.5f}) {
      const Quat ours = samebits::angleAxis(radians, axis);
      const Quat theirs = glm::angleAxis(radians, axis);
      EXPECT_NEAR(glm::dot(ours, theirs), 1.0f, 1e-6f) << radians;
    }
  }
  const Quat from = glm::angleAxis(0.4f, axes[2]);
  const Quat to = glm::angleAxis(-2.9f, axes[0]);
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
    // glm's slerp, like ours, takes the shorter arc (|dot| of the result with glm's is 1).
    EXPECT_NEAR(std::abs(glm::dot(samebits::slerp(from, to, t), glm::slerp(from, to, t))), 1.0f, 1e-6f) << t;
  }
  EXPECT_EQ(samebits::slerp(from, from, 0.5f), from);  // nearly equal rotations blend linearly
}

// The results are pinned: runs are made of them, so a change here (a series, the reduction, a
// build that fuses multiply-adds) moves runs and must raise kSimulationVersion with this digest.
TEST(SameBits, GiveThePinnedBits) {
  std::uint64_t digest = 1469598103934665603ull;  // FNV-1a over the results' bits
  const auto mix = [&digest](float value) {
    digest = (digest ^ bitsOf(value)) * 1099511628211ull;
  };
  for (int i = 0; i < 20000; ++i) {
    const float a = -50.0f + 0.005f * static_cast<float>(i);
    const float b = 3.0f - 0.0003f * static_cast<float>(i);
    mix(samebits::sin(a));
    mix(samebits::cos(a));
    mix(samebits::atan2(a, b));
    mix(samebits::hypot(a, b));
  }
  EXPECT_EQ(digest, 16475006923395961201ull);
}

}  // namespace
}  // namespace rc
