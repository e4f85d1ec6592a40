/*
 * Tests the shared generator through its static calls: float ranges include both ends, int ranges
 * leave out the upper one. Each test that depends on particular draws seeds first, because the
 * state carries over from one test to the next. A second sequence, reached through looks(), must
 * not disturb the main one, yet it restarts with the same seed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/math/Random.h"

namespace rc {
namespace {

// Seeds whose first draw is the generator's largest and smallest value: they show that both bounds
// of the float range really come out.
constexpr uint64_t kSeedDrawingOne = 3138459;
constexpr uint64_t kSeedDrawingZero = 5322908;

TEST(Random, FloatRangeIncludesBothBounds) {
  Random::seed(kSeedDrawingOne);
  EXPECT_EQ(Random::value(), 1.0f);
  // Seeded again because value() has used up the draw that matters.
  Random::seed(kSeedDrawingOne);
  // Compared exactly: rounding while scaling must not miss the bound or pass it.
  EXPECT_EQ(Random::range(-0.7f, 0.3f), 0.3f);
  Random::seed(kSeedDrawingZero);
  EXPECT_EQ(Random::value(), 0.0f);
  Random::seed(kSeedDrawingZero);
  EXPECT_EQ(Random::range(-0.7f, 0.3f), -0.7f);
}

TEST(Random, DrawsForTheLooksLeaveTheGamesSequenceAlone) {
  Random::seed(21);
  const float first = Random::value();
  const int second = Random::range(0, 1000);
  Random::seed(21);
  EXPECT_EQ(Random::value(), first);
  for (int i = 0; i < 50; ++i) Random::looks().range(0.9f, 1.1f);  // a burst of sounds
  // Equal only if the fifty draws above took nothing from the main sequence.
  EXPECT_EQ(Random::range(0, 1000), second);
  // Seeding restarts the looks too, so a seeded run sounds the same each time.
  Random::seed(21);
  const float look = Random::looks().value();
  Random::seed(21);
  EXPECT_EQ(Random::looks().value(), look);
  EXPECT_NE(look, first) << "the looks run a sequence of their own";
}

TEST(Random, FloatRangeNeverLeavesItsBoundsAndSpreadsEvenly) {
  Random::seed(7);
  // {5, -10} is given in reverse and {2, 2} has no width; both must work.
  const float bounds[][2] = {{0.6f, 0.98f}, {-1.2f, 1.2f}, {0.01f, 0.3f}, {5.0f, -10.0f}, {2.0f, 2.0f}};
  for (const auto& b : bounds) {
    const float low = std::min(b[0], b[1]);
    const float high = std::max(b[0], b[1]);
    double sum = 0.0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
      const float v = Random::range(b[0], b[1]);
      ASSERT_GE(v, low);
      ASSERT_LE(v, high);
      sum += v;
    }
    // The mean may be off by 2% of the width; the added 1e-6 leaves some room when the width is
    // zero.
    EXPECT_NEAR(sum / kDraws, 0.5 * (low + high), 0.02 * (high - low) + 1e-6) << b[0] << " " << b[1];
  }
}

TEST(Random, IntRangeExcludesTheUpperBoundAndReachesEveryOtherValue) {
  Random::seed(11);
  const int bounds[][2] = {{0, 5}, {-3, 2}, {1, 100}, {7, 8}};
  for (const auto& b : bounds) {
    std::vector<int> counts(b[1] - b[0], 0);
    // On average 200 draws per value, so demanding more than 100 leaves ample margin for chance.
    const int draws = 200 * (b[1] - b[0]);
    for (int i = 0; i < draws; ++i) {
      const int v = Random::range(b[0], b[1]);
      ASSERT_GE(v, b[0]);
      ASSERT_LT(v, b[1]);
      ++counts[v - b[0]];
    }
    for (int c : counts) EXPECT_GT(c, 100) << b[0] << " " << b[1];
  }
}

TEST(Random, IntRangeGivesTheLowerBoundWhenTheRangeIsEmpty) {
  EXPECT_EQ(Random::range(4, 4), 4);
  // Reversed int bounds are not swapped, unlike the float ones: the first argument comes back.
  EXPECT_EQ(Random::range(4, -2), 4);
}

TEST(Random, IntRangeCoversTheWholeIntSpanWithoutOverflow) {
  Random::seed(3);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 64; ++i) {
    // The span is 2^32 - 1, which overflows an int if computed as a plain difference.
    const int v = Random::range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

std::vector<double> drawMixedSequence() {
  std::vector<double> drawn;
  for (int i = 0; i < 50; ++i) {
    // Mixes all three kinds of draw, so each must take the same amount from the sequence on every
    // run. The integer arguments below select the int overload.
    drawn.push_back(Random::value());
    drawn.push_back(Random::range(-2.0f, 2.0f));
    drawn.push_back(Random::range(0, 1000));
  }
  return drawn;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random::seed(42);
  const std::vector<double> first = drawMixedSequence();
  // The first run has moved the state on, so only a new seed brings the sequence back.
  Random::seed(42);
  EXPECT_EQ(drawMixedSequence(), first);
  Random::seed(43);
  EXPECT_NE(drawMixedSequence(), first);
}

}  // namespace
}  // namespace rc
