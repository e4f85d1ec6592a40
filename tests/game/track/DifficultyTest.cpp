/*
 * Checks how the difficulty controller changes the rail band, the coin distance and the
 * barricade's place along the track with each increaseDifficulty call, and how it corrects
 * senseless scene values. A TrackScene builds the world, applies a test's values before the
 * controller checks them, and seeds the random generator, which is shared by the whole program. A
 * test that calls increaseDifficulty itself sets scene.level first, because barricade places are
 * drawn only from level 20 on. Many comparisons are exact on purpose: the order of the float
 * operations is part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TrackScene.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace rc::test {
namespace {

// The value printed with as many decimals as `shown` has, so "0.3" compares at one decimal and
// "1.0000001" at seven.
std::string asShown(float value, const std::string& shown) {
  // For "0.3" the size is 3 and the dot is at 1, which leaves one decimal. Without a dot, as in
  // "1", the value is rounded to a whole number.
  const auto dot = shown.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(shown.size() - dot - 1);
  return fmt::format("{:.{}f}", value, decimals);
}

// The expected values are text because their number of digits sets the precision of the
// comparison. The calls are counted from the start of the game, not from the row before.
struct ProgressionRow {
  int calls;
  std::string railOffset;
  std::string coinDistance;
  std::string trackLength;
};

TEST(Difficulty, StepsThroughTheProgressionTableOfTheDefaultValues) {
  TrackScene scene;
  GameDifficultyController& d = scene.difficulty();
  std::vector<ProgressionRow> table = {
      {0, "0.1", "0.4", "1"}, {1, "0.2", "0.3", "1"}, {2, "0.3", "0.2", "1"},
      {3, "0.4", "0.2", "1"}, {8, "0.9", "0.2", "1"}, {9, "1.0000001", "0.2", "1"},
  };
  // Seven decimals are needed here to tell the capped 1.0000000 from the 1.0000001 of the ninth
  // call. The table ends at 19, the last level before barricade places are drawn.
  for (int calls = 10; calls <= 19; ++calls) table.push_back({calls, "1.0000000", "0.2", "1"});

  int calls = 0;
  for (const ProgressionRow& row : table) {
    // The controller is carried on from row to row, so the row for 8 makes only the five calls
    // after the row for 3.
    while (calls < row.calls) {
      scene.level = ++calls;
      d.increaseDifficulty();
      if (calls == 2) {
        // The coin test in double precision subtracts once more at the second call: 0.3f - 0.1f is
        // one step above 0.2f, before the value settles at the minimum itself.
        EXPECT_EQ(d.currentCoinDistance, std::nextafter(0.2f, 1.0f));
      }
    }
    SCOPED_TRACE("after " + std::to_string(row.calls) + " calls");
    EXPECT_EQ(asShown(d.currentRailOffset, row.railOffset), row.railOffset);
    EXPECT_EQ(asShown(d.currentCoinDistance, row.coinDistance), row.coinDistance);
    EXPECT_EQ(asShown(d.currentTrackLength, row.trackLength), row.trackLength);
    if (row.calls == 9) {
      // Nine additions of 0.1f to 0.1f end one float step above 1. The value is left there for one
      // level and set to the maximum itself at the tenth call.
      EXPECT_EQ(d.currentRailOffset, std::nextafter(1.0f, 2.0f)) << "the sum of nine float steps";
    }
    if (row.calls >= 3) {
      EXPECT_EQ(d.currentCoinDistance, 0.2f);
    }
    if (row.calls >= 10) {
      EXPECT_EQ(d.currentRailOffset, 1.0f);
    }
    EXPECT_FALSE(d.twoShorterInRow);
  }
}

TEST(Difficulty, FromLevelTwentyAnEarlyBarricadeComesWithItsChanceAndNeverTwiceInARow) {
  // The fixed seed makes the frequencies below the same on every run.
  TrackScene scene({}, 20240611);
  GameDifficultyController& d = scene.difficulty();
  constexpr int kDraws = 10000;
  int early = 0, afterUsual = 0, earlyAfterUsual = 0;
  double earlySum = 0;
  bool previousEarly = false;
  for (int i = 0; i < kDraws; ++i) {
    scene.level = 20 + i;
    d.increaseDifficulty();
    const bool isEarly = d.twoShorterInRow;
    if (isEarly) {
      ASSERT_FALSE(previousEarly) << "two early barricades in a row at draw " << i;
      ASSERT_GE(d.currentTrackLength, 0.6f);
      ASSERT_LE(d.currentTrackLength, 0.98f);
      ++early;
      earlySum += d.currentTrackLength;
    } else {
      ASSERT_EQ(d.currentTrackLength, 0.98f);
    }
    // Only a level after a usual one can be early, so the chance of 0.3 is measured against these
    // draws alone. The first draw counts as one of them.
    if (!previousEarly) {
      ++afterUsual;
      if (isEarly) ++earlyAfterUsual;
    }
    previousEarly = isEarly;
  }
  // After a usual level the chance is 0.3; an early one is always followed by a usual one, so in
  // the long run 0.3 / 1.3 of the levels are early. Bounds are about four standard deviations.
  EXPECT_NEAR(double(earlyAfterUsual) / afterUsual, 0.3, 0.02);
  EXPECT_NEAR(double(early) / kDraws, 0.3 / 1.3, 0.017);
  // The middle of the range is (0.6 + 0.98) / 2 = 0.79. With about 2300 early levels the mean has
  // a deviation near 0.0023, so 0.01 is more than four of them.
  EXPECT_NEAR(earlySum / early, 0.79, 0.01);  // uniform over [0.6, 0.98]
}

struct FirstCallCase {
  const char* what;
  std::function<void(GameDifficultyController&)> values;
  float railOffset;
  float coinDistance;
};

TEST(Difficulty, FirstCallEdgeCases) {
  // With default values one call takes the band from 0.1 to 0.2 and the coin distance from 0.4 to
  // 0.3; each case changes one input. A coin distance of 0.25 would fall to 0.15, so it is set to
  // the minimum 0.2. As a float 0.3 is about 0.300000012, just above 0.2f + 0.1 = 0.300000003, so
  // it is still subtracted from.
  const std::vector<FirstCallCase> cases = {
      {"no widening step", [](auto& d) { d.addRailOffset = 0; }, 0.1f, 0.3f},
      {"band already above its maximum", [](auto& d) { d.currentRailOffset = 1.5f; }, 1.0f, 0.3f},
      {"band exactly at its maximum", [](auto& d) { d.currentRailOffset = 1.0f; }, 1.0f, 0.3f},
      {"coin distance below the minimum + 0.1", [](auto& d) { d.currentCoinDistance = 0.25f; }, 0.2f, 0.2f},
      {"coin distance 0.3, above 0.2f + 0.1 in double precision",
       [](auto& d) { d.currentCoinDistance = 0.3f; }, 0.2f, std::nextafter(0.2f, 1.0f)},
      {"coin distance below the minimum", [](auto& d) { d.currentCoinDistance = 0.1f; }, 0.2f, 0.2f},
  };
  for (const FirstCallCase& c : cases) {
    SCOPED_TRACE(c.what);
    TrackScene scene(c.values);
    scene.level = 1;
    scene.difficulty().increaseDifficulty();
    EXPECT_EQ(scene.difficulty().currentRailOffset, c.railOffset);
    EXPECT_EQ(scene.difficulty().currentCoinDistance, c.coinDistance);
    // Only the case without a widening step expects 0.1. Thirty more calls show that its band
    // never creeps or jumps to the maximum.
    if (c.railOffset == 0.1f) {
      for (int i = 0; i < 30; ++i) scene.difficulty().increaseDifficulty();
      EXPECT_EQ(scene.difficulty().currentRailOffset, 0.1f);
    }
  }
}

TEST(Difficulty, BelowLevelTwentyTheBarricadeKeepsItsStartingPlaceAndDrawsNothing) {
  // A start of 0.9 is neither the default 1 nor the 0.98 of later levels, so any write to it would
  // show.
  TrackScene scene([](auto& d) { d.currentTrackLength = 0.9f; }, 5);
  for (scene.level = 1; scene.level < 20; ++scene.level) scene.difficulty().increaseDifficulty();
  EXPECT_EQ(scene.difficulty().currentTrackLength, 0.9f);
  // The draw is taken before reseeding. It equals the first number of seed 5 only if nothing was
  // drawn since the scene was seeded.
  const float next = Random::value();
  Random::seed(5);
  EXPECT_EQ(Random::value(), next) << "the levels below 20 must not use the random generator";
}

struct BadValueCase {
  const char* what;
  std::function<void(GameDifficultyController&)> values;
  float pathLength;
  int pathCurves;
  float maxRailOffset;
  const char* warned;
};

TEST(Difficulty, SenselessSceneValuesAreCorrectedWithOneWarningAndTheTrackStillGrows) {
  // The corrected lengths follow the bends, a quarter unit for each and one more: 2 bends give
  // 0.75, 20 give 5.25 and 100 give 25.25. With no bends 0.5 is expected. The bends are therefore
  // corrected before the length. A length that is not a number goes back to the default 2.5, not
  // to the least length.
  const std::vector<BadValueCase> cases = {
      {"negative length", [](auto& d) { d.pathLength = -3; }, 0.75f, 2, 1.0f, "pathLength -3 -> 0.75"},
      {"zero length", [](auto& d) { d.pathLength = 0; }, 0.75f, 2, 1.0f, "pathLength 0 -> 0.75"},
      {"length not a number", [](auto& d) { d.pathLength = std::nanf(""); }, 2.5f, 2, 1.0f,
       "pathLength nan -> 2.5"},
      {"negative bends", [](auto& d) { d.pathCurves = -4; }, 2.5f, 0, 1.0f, "pathCurves -4 -> 0"},
      {"more bends than the length has room for", [](auto& d) { d.pathCurves = 20; }, 5.25f, 20, 1.0f,
       "pathLength 2.5 -> 5.25"},
      {"absurd bends", [](auto& d) { d.pathCurves = 1 << 30; }, 25.25f, 100, 1.0f,
       "pathCurves 1073741824 -> 100, pathLength 2.5 -> 25.25"},
      {"negative band", [](auto& d) { d.maxRailOffset = -1; }, 2.5f, 2, 0.0f, "maxRailOffset -1 -> 0"},
      {"all three",
       [](auto& d) {
         d.pathLength = -1;
         d.pathCurves = -1;
         d.maxRailOffset = -0.5f;
       },
       0.5f, 0, 0.0f, "pathCurves -1 -> 0, pathLength -1 -> 0.5, maxRailOffset -0.5 -> 0"},
  };
  for (const BadValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The capture has to exist before the scene, because the corrections are logged while the
    // scene is being built.
    log::Capture capture;
    TrackScene scene(c.values);
    EXPECT_EQ(capture.warnings(), 1);
    EXPECT_TRUE(capture.contains(c.warned));
    GameDifficultyController& d = scene.difficulty();
    EXPECT_EQ(d.pathLength, c.pathLength);
    EXPECT_EQ(d.pathCurves, c.pathCurves);
    EXPECT_EQ(d.maxRailOffset, c.maxRailOffset);
    EXPECT_EQ(scene.paths().Distance(), -c.pathLength);

    scene.startGame();
    for (int i = 0; i < 6; ++i) {
      scene.nextLevel();
      const std::vector<Vec3> points = waypointPositions(scene.paths().currentWaypoints);
      ASSERT_EQ(points.size(), scene.paths().currentWaypoints.size());
      for (size_t k = 1; k < points.size(); ++k) {
        ASSERT_LT(points[k - 1].x, points[k].x) << "waypoint " << k << " folds back";
      }
      ASSERT_LE(std::abs(points.back().z), d.currentRailOffset / 2.1f);
    }
    // The distance starts at minus one piece length. Two pieces from startGame and six from the
    // loop bring it to -1 + 8 = 7 lengths.
    EXPECT_EQ(scene.paths().Distance(), c.pathLength * 7);
    EXPECT_GT(scene.paths().currentPath->length(), c.pathLength * 0.99f);
    // The count is still one after six levels, so a correction is not reported again for each
    // piece.
    EXPECT_EQ(capture.warnings(), 1);
  }
}

TEST(Difficulty, DefaultValuesRaiseNoWarningAndALaterControllerRemovesItself) {
  log::Capture capture;
  TrackScene scene;
  EXPECT_EQ(capture.warnings(), 0);
  GameObject& second = scene.world().createObject("GameDifficultyController");
  // Nothing runs between adding the component and the check below, so the second controller gives
  // itself up while it is being added. The -1 written to it must not reach the first one's
  // pathLength.
  second.addComponent<GameDifficultyController>().pathLength = -1;
  EXPECT_TRUE(second.isDestroyed());
  EXPECT_EQ(scene.difficulty().pathLength, 2.5f);
}

}  // namespace
}  // namespace rc::test
