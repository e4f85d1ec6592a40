#pragma once
// A headless game scene driven like a player would: press, hold, release, step the clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameUIController.h"
#include "platform/core/SceneIndexes.h"
#include "game/flow/TrainEvents.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "progress/ProgressHandler.h"
#include "progress/TempDataFolder.h"
#include "scenes/GameAudio.h"
#include "scenes/GameSetup.h"

namespace rc::test {

/// Frames (each one physics step, as `step` runs them) in one second of game time.
inline constexpr int kStepsPerSecond = 50;

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::reset();
    startWorld();
  }

  void TearDown() override {
    world_.reset();
    audio_.reset();
    Analytics::flush();  // the game_start lines are written off the main thread
  }

  /// A fresh process: a new World over the same data folder.
  void startWorld() {
    buildWorld();
    step();  // the first frame runs every start
  }
  /// The same up to the loaded scene: every awake has run, no start yet.
  void buildWorld() {
    world_.reset();
    world_ = std::make_unique<World>(WorldDef{.seed = seed_, .maxFixedStepsPerFrame = 8});
    setUpGameWorld(*world_, audio_.get());
    addServices(*world_);
    world_->loadScene(sceneIndex(SceneIndexes::GAME));
  }
  /// Platform services a test adds to each new World before the scene loads (none by default).
  virtual void addServices(World&) {}

  /// Restarts the game with sound, on an output that only records what plays.
  void startWorldWithSound() {
    world_.reset();
    audio_ = std::make_unique<GameAudio>(AudioOutput::Null);
    startWorld();
  }
  /// How many times the sound `name` was played.
  int plays(const std::string& name) const {
    int n = 0;
    for (const PlayRecord& r : audio_->mixer.played()) n += r.name == name;
    return n;
  }

  /// Loads another scene of the game at once, as a scene change does, and runs its first frame.
  void enterScene(SceneIndexes scene) {
    world_->loadScene(sceneIndex(scene));
    step();
  }

  World& world() { return *world_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->advance(World::kFixedStep);
  }
  void press() { Input::pointerDown({540, 960}); }
  void release() { Input::pointerUp({540, 960}); }
  /// Holds the finger for `steps` physics steps, then lets go (the launch is in the next step).
  void charge(int steps) {
    press();
    step(steps);
    release();
    step();
  }
  /// Steps until `done` holds or `limit` frames passed; returns whether it held.
  template <class Pred>
  bool stepUntil(Pred done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }

  GameController& game() { return *GameController::inst(); }
  TrainController& train() { return *TrainController::inst(); }
  ProgressHandler& progress() { return *ProgressHandler::inst(); }
  GameUIController& ui() { return *GameUIController::inst(); }

  /// The seed of the next World `startWorld` builds.
  std::uint64_t seed_ = 7;
  TempDataFolder data_;
  std::unique_ptr<GameAudio> audio_;
  std::unique_ptr<World> world_;
};

}  // namespace rc::test
