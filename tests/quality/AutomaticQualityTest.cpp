#include "quality/AutomaticQuality.h"

#include "QualityFixture.h"
#include "platform/log/Log.h"

namespace rc::test {
namespace {

class AutomaticQualityTest : public QualityFixture {
 protected:
  // Looks the component up anew on each call, because it removes itself when it is done; null then
  // means that tuning has ended.
  AutomaticQuality* tuner() { return tunerObject_ ? tunerObject_->getComponent<AutomaticQuality>() : nullptr; }
  void addTuner() {
    tunerObject_ = &world().createObject("AutomaticQuality");
    tunerObject_->addComponent<AutomaticQuality>();
  }

 private:
  GameObject* tunerObject_ = nullptr;
};

TEST_F(AutomaticQualityTest, ASteadyRateBetweenTheThresholdsKeepsTheLevelAndEndsAfterTheFourthEvaluation) {
  addStore(2);
  addTuner();
  runAt(30, 39);
  EXPECT_NE(tuner(), nullptr) << "three stable evaluations are not enough";
  runAt(30, 2);
  EXPECT_EQ(tuner(), nullptr);
  EXPECT_EQ(presets().level(), 2);
  EXPECT_EQ(savedQuality(), 2);
}

// Both thresholds belong to the stable band.
class ThresholdRate : public AutomaticQualityTest, public ::testing::WithParamInterface<double> {};

// 41 seconds cover the four stable evaluations that end the tuning. If a limit counted as too slow
// or too fast, the level would leave 3.
TEST_P(ThresholdRate, IsStable) {
  addStore(3);
  addTuner();
  runAt(GetParam(), 41);
  EXPECT_EQ(tuner(), nullptr);
  EXPECT_EQ(presets().level(), 3);
}

INSTANTIATE_TEST_SUITE_P(ExactlyTwentyFiveAndForty, ThresholdRate, ::testing::Values(25.0, 40.0));

TEST_F(AutomaticQualityTest, TheFirstStepDownCountsAsAReversalSoDownUpDownEndsAtTheLowerLevel) {
  addStore(3);
  addTuner();
  // The extra half second puts the end of each phase just past an evaluation: the phases end at
  // 10.5, 20.5 and 30.5 seconds.
  runAt(20, 10.5);
  EXPECT_EQ(presets().level(), 2);
  EXPECT_EQ(savedQuality(), 2) << "every evaluation saves the level";
  runAt(50, 10);
  EXPECT_EQ(presets().level(), 3);
  EXPECT_NE(tuner(), nullptr) << "the flicker limit is not checked after a step up";
  runAt(20, 10);
  EXPECT_EQ(presets().level(), 2);
  EXPECT_EQ(tuner(), nullptr);
  // Time for two more evaluations at a rate that would raise the level, had the tuner still been
  // there.
  runAt(50, 20);
  EXPECT_EQ(presets().level(), 2);
}

// Level 5 cannot rise, so a fast evaluation there counts as a stable one; otherwise the tuner
// would never end on a fast machine.
TEST_F(AutomaticQualityTest, AtTheTopLevelAFastMachineGainsStabilityAndEndsAfterFourEvaluations) {
  addStore(5);
  addTuner();
  runAt(60, 39);
  EXPECT_NE(tuner(), nullptr);
  runAt(60, 2);
  EXPECT_EQ(tuner(), nullptr);
  EXPECT_EQ(presets().level(), 5);
}

TEST_F(AutomaticQualityTest, AFastMachineClimbsOneLevelPerEvaluation) {
  addStore(1);
  addTuner();
  // Three evaluations fit into 30.5 seconds, which takes the level from 1 to 4.
  runAt(60, 30.5);
  EXPECT_EQ(presets().level(), 4);
  EXPECT_EQ(savedQuality(), 4);
}

TEST_F(AutomaticQualityTest, AtTheBottomASlowMachineStaysAtLevelZero) {
  addStore(0);
  addTuner();
  runAt(10, 30.5);
  EXPECT_EQ(presets().level(), 0);
  EXPECT_EQ(savedQuality(), 0);
}

// A suspended machine's 10-second frame and frames of no duration say nothing about rendering.
TEST_F(AutomaticQualityTest, FramesOfNoDurationAndVeryLongFramesAreNotSampled) {
  // Level 2 leaves room in both directions, so a wrongly sampled frame could show as a step. A
  // frame of zero length has no finite rate.
  addStore(2);
  addTuner();
  runAt(30, 5);
  for (int i = 0; i < 100; ++i) world().advance(0.0);
  world().advance(10.0);
  EXPECT_EQ(presets().level(), 2) << "a 10 s frame would have pulled the mean to about 0.1 fps";
  EXPECT_NE(tuner(), nullptr);
}

TEST_F(AutomaticQualityTest, WithoutQualityPresetsItRemovesItselfAndSavesNothing) {
  ProgressHandler& store = addStore(2);
  store.quality = nullptr;
  log::Capture capture;
  addTuner();
  // Long enough for an evaluation, at a rate that would otherwise raise the level and save it.
  runAt(50, 12);
  EXPECT_EQ(tuner(), nullptr);
  EXPECT_EQ(savedQuality(), -1);
  EXPECT_EQ(capture.count("Automatic quality: no quality presets"), 1);
}

TEST_F(AutomaticQualityTest, ADevelopmentBuildLogsEachEvaluation) {
  addStore(3);
  log::setDevelopmentBuild(true);
  log::Capture capture;
  addTuner();
  runAt(20, 10.5);
  log::setDevelopmentBuild(false);
  EXPECT_TRUE(capture.contains("Current Average Framerate is: 20"));
  EXPECT_TRUE(capture.contains("Reducing Quality Level, now High"));
}

// Two frames in 1/30 + 1/60 = 0.05 s are 40 frames a second, not the 45 of a mean of the rates.
TEST(AutomaticQualityMean, TheMeanIsTheFramesShownOverTheTimeTheyTook) {
  World world;
  auto& tuner = world.createObject("tuner").addComponent<AutomaticQuality>();
  EXPECT_FLOAT_EQ(tuner.UpdateCumulativeAverageFPS(30), 30);
  EXPECT_FLOAT_EQ(tuner.UpdateCumulativeAverageFPS(60), 40);
  EXPECT_FLOAT_EQ(tuner.UpdateCumulativeAverageFPS(0), 40) << "a rate of 0 is no frame";
}

// Uneven frames as a software rasteriser gives them: each cycle 10 quick frames of 10 ms and 35
// slow ones of 50 ms, 45 frames in 1.85 s, 24.3 shown a second (below 25: a level down). The
// mean of their rates, (10 × 100 + 35 × 20) / 45 = 37.8, would have called that steady.
TEST_F(AutomaticQualityTest, UnevenFramesAreMeasuredAsTheRateTheyAreShownAt) {
  addStore(3);
  addTuner();
  for (int cycle = 0; cycle < 6; ++cycle) {
    for (int i = 0; i < 10; ++i) world().advance(0.01);
    for (int i = 0; i < 35; ++i) world().advance(0.05);
  }
  EXPECT_EQ(presets().level(), 2);
  EXPECT_EQ(savedQuality(), 2);
}

// Frames while the window is hidden or the game paused are not measured; an interval without a
// measured frame changes nothing, and measuring goes on once frames count again.
TEST_F(AutomaticQualityTest, FramesThatAreNotMeasurableAreLeftOut) {
  addStore(3);
  addTuner();
  presets().setFramesMeasurable(false);
  runAt(10, 25);  // two and a half intervals at 10 frames a second
  EXPECT_EQ(presets().level(), 3);
  EXPECT_EQ(savedQuality(), -1);
  presets().setFramesMeasurable(true);
  runAt(10, 5.5);  // the third evaluation has five seconds of frames to go on
  EXPECT_EQ(presets().level(), 2);
}

// The level the tuning settles on is the one saved, which the progress store applies at the next
// start.
TEST_F(AutomaticQualityTest, TheSettledLevelIsWhatTheNextStartOpensWith) {
  addStore(1);
  addTuner();
  runAt(60, 10.5);  // one step up
  runAt(30, 50.5);  // five stable evaluations make up for the step: settled
  EXPECT_EQ(tuner(), nullptr);
  ASSERT_EQ(presets().level(), 2);
  EXPECT_EQ(savedQuality(), 2);
  runAt(10, 30);  // no tuner any more: the saved level stays
  EXPECT_EQ(savedQuality(), 2);
}

}  // namespace
}  // namespace rc::test
