#pragma once
// GameDifficultyController: the numbers that make the game harder level by level.
//
//   GameDifficultyController& difficulty = obj.addComponent<GameDifficultyController>();
//   difficulty.maxRailOffset = 1.5f;                          // scene values, before awake
//   difficulty.levelSource = [] { return gameLevel(); };      // where the game's Level is read
//   ...
//   GameDifficultyController::inst()->increaseDifficulty();   // once per level reached
//
// The values are single-precision floats and step exactly as floats do (the band reaches
// 1.0000001 after nine steps of 0.1 before it is set back to the maximum). One scene singleton;
// the paths manager reads pathLength when it is created, so this controller must exist first.

#include <functional>

#include "platform/core/Singleton.h"

namespace rc {

class GameDifficultyController : public SceneSingleton<GameDifficultyController> {
 public:
  static constexpr float kDefaultMaxRailOffset = 1.0f;
  static constexpr float kDefaultRailOffset = 0.1f;
  static constexpr float kDefaultPathLength = 2.5f;
  /// Shortest piece: longer than the 0.2-unit stubs at both ends, with room between.
  static constexpr float kMinPathLength = 0.5f;
  /// Closest spacing of the bends, so that a piece never folds back over its stubs.
  static constexpr float kMinBendSpacing = 0.25f;
  /// Most bends a piece may have (each is a scene object and a segment of two paths).
  static constexpr int kMaxPathCurves = 100;

  /// Largest half-width of the sideways band of the bends.
  float maxRailOffset = kDefaultMaxRailOffset;
  /// Half-width R of the band for the bends of the next piece; its end lies within R / 2.1.
  float currentRailOffset = kDefaultRailOffset;
  /// Widening of the band per level.
  float addRailOffset = 0.1f;
  /// Smallest value of currentCoinDistance.
  float maxCoinDistance = 0.2f;
  /// How far before the barricade (a fraction of the piece) the extra coin of early levels lies.
  float currentCoinDistance = 0.4f;
  /// Shrink step of currentCoinDistance per level.
  float addCoinDinstance = 0.1f;
  /// Taken off the train's starting charge time at every physics step.
  float gameSpeedIndex = 0.0f;
  /// Where the barricade stands on a new piece, as a time along its path.
  float currentTrackLength = 1.0f;
  /// The previous level drew an early barricade.
  bool twoShorterInRow = false;
  /// Length of every track piece along x.
  float pathLength = kDefaultPathLength;
  /// Number of bends of every track piece.
  int pathCurves = 2;
  /// Reads the game's current level (the game controller's Level); bound by the game scene.
  /// Unbound, the level counts as 0 and the barricade never moves forward.
  std::function<int()> levelSource;

  /// Moves the values on by one level: the coin distance shrinks, the band widens, and from
  /// level 20 on the barricade may stand early (never on two levels in a row).
  void increaseDifficulty();

 protected:
  void awake() override;

 private:
  void correctSceneValues();
  int level() const;
};

}  // namespace rc
