#include <gtest/gtest.h>

#include <cmath>

#include "app/FrameClock.h"
#include "platform/core/World.h"

namespace rc {
namespace {

constexpr double kStep = World::kFixedStep;

struct Gap {
  const char* what;
  double gap;
  double runs;
  bool stalled;
};

class RealTimeClock : public ::testing::TestWithParam<Gap> {};

TEST_P(RealTimeClock, RunsTheGapSinceTheLastFrameUnlessItIsAStall) {
  FrameClock clock(FrameClock::Mode::RealTime);
  EXPECT_DOUBLE_EQ(clock.tick(100.0), kStep);  // the first frame has no frame before it
  const Gap& g = GetParam();
  EXPECT_NEAR(clock.tick(100.0 + g.gap), g.runs, 1e-9) << g.what;
  EXPECT_EQ(clock.stalled(), g.stalled) << g.what;
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, RealTimeClock,
    ::testing::Values(Gap{"a 60 Hz frame", 1.0 / 60, 1.0 / 60, false}, Gap{"a slow frame", 0.2, 0.2, false},
                      Gap{"a suspended process", 30.0, kStep, true},
                      Gap{"just past the stall limit", FrameClock::kStallSeconds + 0.001, kStep, true},
                      Gap{"a clock that went back", -0.5, 0.0, false},
                      Gap{"a broken clock", std::nan(""), kStep, true}));

TEST(FrameClock, ARestartRunsOneOrdinaryStepInsteadOfTheTimeAway) {
  FrameClock clock(FrameClock::Mode::RealTime);
  clock.tick(0.0);
  clock.tick(0.016);
  clock.restart();  // the window got its focus back after 0.2 s
  EXPECT_DOUBLE_EQ(clock.tick(0.216), kStep);
  EXPECT_FALSE(clock.stalled());
  EXPECT_NEAR(clock.tick(0.232), 0.016, 1e-9);
}

TEST(FrameClock, TheSteadyClockRunsOneStepPerFrameAtTheWallClocksPace) {
  FrameClock clock(FrameClock::Mode::Steady);
  for (double now : {10.0, 10.001, 10.002}) EXPECT_DOUBLE_EQ(clock.tick(now), kStep);
  // Three steps ran in 2 ms: the third is due two steps after the first.
  EXPECT_NEAR(clock.aheadOfWallTime(10.002), 2 * kStep - 0.002, 1e-9);
  EXPECT_DOUBLE_EQ(clock.aheadOfWallTime(10.5), 0.0);  // a slow frame never waits

  // After a stall the pace starts again: no run of unwaited frames to make up the lost 5 s.
  EXPECT_DOUBLE_EQ(clock.tick(15.0), kStep);
  EXPECT_TRUE(clock.stalled());
  clock.tick(15.001);
  EXPECT_NEAR(clock.aheadOfWallTime(15.001), kStep - 0.001, 1e-9);
}

TEST(FrameClock, TheSteadyClockFarBehindTheWallClockTakesUpThePaceFromNow) {
  FrameClock clock(FrameClock::Mode::Steady);
  double now = 0;
  for (int i = 0; i < 20; ++i) clock.tick(now += 0.1);  // two seconds on a machine five times too slow
  // Fast again: the frames run unwaited only until the last quarter second is made up.
  int unwaited = 0;
  while (clock.tick(now += 0.001) > 0 && clock.aheadOfWallTime(now) == 0 && unwaited < 1000) ++unwaited;
  EXPECT_LE(unwaited, (FrameClock::kStallSeconds + kStep) / (kStep - 0.001) + 1);
}

}  // namespace
}  // namespace rc
