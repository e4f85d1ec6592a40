/*
 * Samples the noise function over grids and checks its properties, not stored values: range, the
 * value at whole coordinates, smoothness, and behaviour for extreme input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Perlin.h"

namespace rc {
namespace {

TEST(Perlin, StaysWithinZeroToOneAndUsesMostOfTheRange) {
  // Both start at the opposite end so that the samples pull them apart.
  float low = 1.0f;
  float high = 0.0f;
  for (int i = -400; i < 400; ++i) {
    for (int j = -400; j < 400; ++j) {
      const float n = Perlin::noise(i * 0.0371f, j * 0.0293f);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      low = std::min(low, n);
      high = std::max(high, n);
    }
  }
  EXPECT_LT(low, 0.2f);
  EXPECT_GT(high, 0.8f);
}

TEST(Perlin, IsOneHalfOnTheLatticeAndVariesBetween) {
  int differentFromHalf = 0;
  for (int i = -20; i < 20; ++i) {
    // At a lattice point the offset to the corner is zero, so its gradient adds nothing and the
    // middle value remains.
    EXPECT_FLOAT_EQ(Perlin::noise(float(i), float(3 * i)), 0.5f);
    if (std::abs(Perlin::noise(i + 0.4f, i * 0.7f + 0.3f) - 0.5f) > 0.05f) ++differentFromHalf;
  }
  EXPECT_GT(differentFromHalf, 20);
}

TEST(Perlin, ChangesSmoothlyAcrossCellBorders) {
  constexpr float kStep = 1e-3f;
  for (float x = -3.0f; x < 3.0f; x += 0.0173f) {
    for (float y = -2.0f; y < 2.0f; y += 0.25f) {
      const float here = Perlin::noise(x, y);
      // Allows a slope of at most 5; a jump at a cell border would exceed it.
      ASSERT_LT(std::abs(Perlin::noise(x + kStep, y) - here), 5e-3f) << x << " " << y;
      ASSERT_LT(std::abs(Perlin::noise(x, y + kStep) - here), 5e-3f) << x << " " << y;
    }
  }
}

TEST(Perlin, FarAndNonFiniteCoordinatesAreSafe) {
  EXPECT_FLOAT_EQ(Perlin::noise(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(Perlin::noise(1.0f, std::numeric_limits<float>::infinity()), 0.5f);
  // 3e9 does not fit a 32-bit int, so a direct cast to a cell number would be undefined.
  const float far = Perlin::noise(3e9f, -3e9f + 0.5f);
  EXPECT_GE(far, 0.0f);
  EXPECT_LE(far, 1.0f);
}

}  // namespace
}  // namespace rc
