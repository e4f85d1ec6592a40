/*
 * Checks the quality levels and the canvas scaling, two parts that share no state. The quality
 * tests compare the current settings with the table from levels(), so most of its numbers can be
 * tuned as long as no level falls below the one before it. The scaler tests turn screen sizes into
 * a factor, then use it for the canvas size and the pointer.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/render/QualitySettings.h"

namespace rc {
namespace {

TEST(QualitySettings, HasSixNamedLevelsFromLowToMaximumThatTheButtonsNamesMatch) {
  EXPECT_EQ(QualitySettings::names(),
            (std::vector<std::string>{"Low", "Medium", "High", "Very High", "Ultra", "Maximum"}));
  const auto& levels = QualitySettings::levels();
  EXPECT_FALSE(levels[0].shadows);
  EXPECT_FALSE(levels[0].postPass);
  EXPECT_EQ(levels[0].msaaSamples, 0);
  EXPECT_TRUE(levels[5].shadows);
  EXPECT_TRUE(levels[5].postPass);
  // Each level up costs at least as much as the one below.
  for (std::size_t i = 1; i < levels.size(); ++i) {
    EXPECT_GE(levels[i].shadowMapSize, levels[i - 1].shadowMapSize);
    EXPECT_GE(levels[i].msaaSamples, levels[i - 1].msaaSamples);
    EXPECT_GE(levels[i].particleShare, levels[i - 1].particleShare);
    // As false sorts below true, this means that once a level has shadows, no higher one may drop
    // them.
    EXPECT_GE(levels[i].shadows, levels[i - 1].shadows);
  }
}

TEST(QualitySettings, ALightChangeKeepsMultisamplingAndShadowMapSize) {
  QualitySettings q;
  // The full change to level 0 fixes the two values that the light change to 5 must then hold
  // back.
  q.setLevel(0, true);
  q.setLevel(5, false);
  EXPECT_EQ(q.level(), 5);
  EXPECT_STREQ(q.current().name, "Maximum");
  EXPECT_TRUE(q.current().postPass);
  EXPECT_EQ(q.current().msaaSamples, QualitySettings::levels()[0].msaaSamples);
  EXPECT_EQ(q.current().shadowMapSize, QualitySettings::levels()[0].shadowMapSize);
  // Asking for the level already set must still apply the values held back before.
  q.setLevel(5, true);
  EXPECT_EQ(q.current().msaaSamples, QualitySettings::levels()[5].msaaSamples);
}

TEST(QualitySettings, StepsStopAtBothEndsAndOutOfRangeLevelsAreClamped) {
  QualitySettings q;
  q.setLevel(5, true);
  int changes = q.changes();
  q.increaseLevel(true);
  EXPECT_EQ(q.level(), 5);
  // The counter rises even though the level stays at 5.
  EXPECT_GT(q.changes(), changes);
  q.setLevel(0, true);
  q.decreaseLevel(false);
  EXPECT_EQ(q.level(), 0);

  log::Capture capture;
  q.setLevel(9, true);
  EXPECT_EQ(q.level(), 5);
  q.setLevel(-3, true);
  EXPECT_EQ(q.level(), 0);
  EXPECT_EQ(capture.warnings(), 2);
}

TEST(CanvasScaler, ScalesBetweenWidthAndHeightRatiosInLogSpace) {
  // The ratios to the 1080 x 1920 reference are blended as logarithms: 2160 x 960 gives 2 and 0.5,
  // whose logs cancel to a scale of 1, where a plain average would give 1.25. For 1 x 1 it is the
  // root of 1/1080 * 1/1920, which is 1/1440.
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{540, 960}, 0.5f, 0.5f},    // half the reference either way
      {{1080, 1920}, 0.0f, 1.0f},  // the reference itself
      {{2160, 960}, 0.5f, 1.0f},   // twice as wide, half as tall: the blend cancels
      {{2160, 960}, 0.0f, 2.0f},   // width only
      {{2160, 960}, 1.0f, 0.5f},   // height only
      {{1280, 720}, 1.0f, 0.375f},
      {{0, 0}, 0.5f, 1.0f},  // an empty (minimised) window does not divide by zero
      {{1, 1}, 0.5f, 1.0f / 1440.0f},
  };
  for (const Case& c : cases) {
    CanvasScaler scaler{.match = c.match, .screenMatch = ScreenMatch::WidthOrHeight};
    // The tolerance is relative, as a fixed one could swamp the smallest scale, about 0.0007.
    EXPECT_NEAR(scaler.scaleFactor(c.screen), c.scale, c.scale * 1e-4f) << c.screen.x << "x" << c.screen.y;
  }
}

TEST(CanvasScaler, CanvasSizeAndPointerPositionsUseTheSameFactor) {
  CanvasScaler scaler;
  // The factor is 0.5, and both conversions divide by it: 540 / 0.5 = 1080, and the pointer's 270
  // / 0.5 = 540, so the screen's centre lands on the canvas's centre.
  glm::vec2 canvas = scaler.canvasSize({540, 960});
  EXPECT_FLOAT_EQ(canvas.x, 1080.0f);
  EXPECT_FLOAT_EQ(canvas.y, 1920.0f);
  glm::vec2 at = scaler.toCanvas({270, 480}, {540, 960});
  EXPECT_FLOAT_EQ(at.x, 540.0f);
  EXPECT_FLOAT_EQ(at.y, 960.0f);
}

}  // namespace
}  // namespace rc
