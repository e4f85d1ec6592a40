#include "game/track/GameDifficultyController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace rc {
namespace {

constexpr int kLevelOfMovingBarricade = 20;
constexpr float kEarlyBarricadeChance = 0.3f;
constexpr float kEarliestBarricade = 0.6f;
constexpr float kUsualBarricade = 0.98f;

// Sets `value` to `corrected` and notes the change for the one warning line.
template <class T>
void correct(T& value, T corrected, const char* name, std::string& notes) {
  notes += fmt::format("{}{} {} -> {}", notes.empty() ? "" : ", ", name, value, corrected);
  value = corrected;
}

// A value below `min` is raised to it; one that is not a number or infinitely large takes `fallback`.
void correctAtLeast(float& value, float min, float fallback, const char* name, std::string& notes) {
  if (std::isnan(value) || value == std::numeric_limits<float>::infinity()) {
    correct(value, fallback, name, notes);
  } else if (value < min) {
    correct(value, min, name, notes);
  }
}

}  // namespace

void GameDifficultyController::awake() {
  if (!claimInstance()) return;
  correctSceneValues();
}

// Scene values that make no sense are set to the nearest value that works, with one warning
// naming every change: a negative number of bends (or so many that one piece stalls the frame), a
// piece too short for its stubs and bends (its waypoints would fold back along x), a negative band.
void GameDifficultyController::correctSceneValues() {
  std::string notes;
  if (pathCurves < 0) correct(pathCurves, 0, "pathCurves", notes);
  if (pathCurves > kMaxPathCurves) correct(pathCurves, kMaxPathCurves, "pathCurves", notes);
  const float shortest = std::max(kMinPathLength, kMinBendSpacing * static_cast<float>(pathCurves + 1));
  correctAtLeast(pathLength, shortest, std::max(kDefaultPathLength, shortest), "pathLength", notes);
  correctAtLeast(maxRailOffset, 0.0f, kDefaultMaxRailOffset, "maxRailOffset", notes);
  correctAtLeast(currentRailOffset, 0.0f, kDefaultRailOffset, "currentRailOffset", notes);
  if (!notes.empty()) log::warn("GameDifficultyController: scene values corrected: {}", notes);
}

void GameDifficultyController::increaseDifficulty() {
  // The coin test is made in double precision: 0.2f + 0.1 is just below 0.3f widened, so the
  // second level subtracts once more before the value settles at the minimum.
  if (static_cast<double>(maxCoinDistance) + 0.1 < static_cast<double>(currentCoinDistance)) {
    currentCoinDistance = currentCoinDistance - addCoinDinstance;
  } else {
    currentCoinDistance = maxCoinDistance;
  }

  if (currentRailOffset < maxRailOffset) {
    currentRailOffset = currentRailOffset + addRailOffset;
  } else {
    currentRailOffset = maxRailOffset;
  }

  if (level() < kLevelOfMovingBarricade) return;

  if (Random::value() <= kEarlyBarricadeChance && !twoShorterInRow) {
    currentTrackLength = Random::range(kEarliestBarricade, kUsualBarricade);
    twoShorterInRow = true;
  } else {
    currentTrackLength = kUsualBarricade;
    twoShorterInRow = false;
  }
}

int GameDifficultyController::level() const { return levelSource ? levelSource() : 0; }

}  // namespace rc
