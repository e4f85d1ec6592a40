#pragma once
// GamePowerupsController: the entry point of the power-ups. invokeJump and invokeSmooth raise
// the two events of PowerupEvents (the barricades and the train's jump listen to the jump); the
// smooth routine straightens the hand-made track of the level object "level_m", lays it again
// after 5 seconds and gives the current piece a fresh set of coins and a fresh barricade, the old
// ones removed first so that no spot pays twice.
//
//   GamePowerupsController* powerups = GamePowerupsController::inst();
//   powerups->invokeJump();                                // the train jumps the coming pieces
//   if (powerups->canSmooth()) powerups->invokeSmooth();   // SmoothPowerup: the smooth routine
//
// The level object must hold a child "Path" with one pathGenereteOnStart and at least three
// pathDrawOnStart; a step that lacks what it needs is skipped with a warning, the steps before it
// stay done.

#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"

namespace rc {

class GameObject;

class GamePowerupsController : public SceneSingleton<GamePowerupsController> {
 public:
  /// Seconds between the straightening of the path and the new drawing.
  static constexpr float kRedrawDelay = 5.0f;

  /// Raises SmoothPowerup of the live PowerupEvents.
  void invokeSmooth();
  /// Raises JumpPowerup of the live PowerupEvents; refused with a warning once the run is over.
  void invokeJump();
  /// Starts the smooth routine; refused with a warning while one runs or when the level object has
  /// no hand-made track to straighten.
  void startSmoothPowerUp();

  /// True while a smooth routine runs.
  bool smoothing() const { return smoothing_; }
  /// Whether a smooth routine would start now (none runs, and the level's "Path" is complete).
  bool canSmooth() const;

 protected:
  void awake() override { claimInstance(); }

 private:
  Routine smoothRoutine(GameObject& path);
  GameObject* levelPath() const;
  void replaceCoinsAndBarricade();

  bool smoothing_ = false;
};

}  // namespace rc
