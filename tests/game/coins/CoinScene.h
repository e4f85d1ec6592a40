#pragma once
// A game scene with what coins and barricades meet: the event hubs, the progress store (over a
// data folder of its own), the track, the game controller, the coin manager with the real
// templates, physics, and the train as a kinematic body carrying TrainController and
// TrainCollisions. Tests move the train by hand and feed exact 0.02 s frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "progress/TempDataFolder.h"
#include "game/coins/CoinManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/PowerupEvents.h"
#include "game/flow/TrainEvents.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/PathsManager.h"
#include "game/track/TrackPathHolder.h"
#include "game/train/TrainCollisions.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "platform/storage/DataFolder.h"
#include "progress/ProgressHandler.h"
#include "scenes/CoinSetup.h"
#include "scenes/CoinTemplates.h"
#include "scenes/TrackSetup.h"

namespace rc::test {

/// Far above the track: the train touches nothing there.
inline const Vec3 kParked{0.0f, 10.0f, 0.0f};

class CoinScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::reset();
    world_ = std::make_unique<World>(WorldDef{.seed = 5});
    world_->addSystem(std::make_unique<InputSystem>());
    world_->addSystem(std::make_unique<PhysicsWorld>());
    world_->registerScene(1, "GAME", [this](World& w) { build(w); });
    world_->loadScene(1);
    step();  // every start: the train lays its two pieces, the barricades listen
    park();
  }

  void TearDown() override {
    world_.reset();
    Analytics::flush();  // the game_start line is written off the main thread
  }

  void build(World& w) {
    w.createObject("ProgressHandler").addComponent<ProgressHandler>();
    events_ = &w.createObject("GameEvents").addComponent<GameEvents>();
    auto& trainEvents = w.createObject("TrainEvents").addComponent<TrainEvents>();
    w.createObject("PowerupEvents").addComponent<PowerupEvents>();
    TrackObjects track = addTrack(w, [](GameDifficultyController& d) {
      d.levelSource = [] { return GameController::inst() ? GameController::inst()->Level() : 0; };
    });
    auto& game = w.createObject("GameController").addComponent<GameController>();
    game.GameEvents = events_;
    CoinManager& coins = addCoinManager(w, game, *events_, *track.difficulty);
    coins.odmeny = {50, 100, 150};
    GameObject& engine = w.createObject("Train");
    equipTrainForContacts(engine);
    // Small enough to touch one coin at a time: the last two coins lie about 0.19 apart.
    auto& box = *engine.getComponent<BoxCollider>();
    box.size = {0.1f, 0.1f, 0.1f};
    box.center = {0.0f, 0.0f, 0.0f};
    auto& train = engine.addComponent<TrainController>();
    train.GameController = &game;
    train.GameEvents = events_;
    train.TrainEvents = &trainEvents;
    train.GameDifficultyController = track.difficulty;
  }

  World& world() { return *world_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->advance(World::kFixedStep);
  }

  GameController& game() { return *GameController::inst(); }
  CoinManager& coins() { return *CoinManager::inst(); }
  ProgressHandler& progress() { return *ProgressHandler::inst(); }
  TrainEvents& trainEvents() { return *TrainEvents::inst(); }
  PowerupEvents& powerupEvents() { return *PowerupEvents::inst(); }
  GameObject& train() { return TrainController::inst()->gameObject(); }
  GameObject& holder() { return *coins().hol; }
  const TrackPathHolder& currentPath() { return *PathsManager::inst()->currentPath; }
  GameDifficultyController& difficulty() { return *GameDifficultyController::inst(); }

  void park() { train().transform().setPosition(kParked); }
  /// Puts the train on `object` and runs one frame, in whose physics step the contact begins.
  void touch(const GameObject& object) {
    train().transform().setPosition(object.transform().position());
    step();
  }

  /// The live objects under the coin holder with `tag`, in placing order.
  std::vector<GameObject*> placed(const char* tag) {
    std::vector<GameObject*> out;
    for (const auto& child : holder().children()) {
      if (!child->isDestroyed() && child->compareTag(tag)) out.push_back(child.get());
    }
    return out;
  }
  /// Every live coin of either kind under the holder.
  std::vector<GameObject*> allCoins() {
    std::vector<GameObject*> out;
    for (const auto& child : holder().children()) {
      if (!child->isDestroyed() && (child->compareTag("coin") || child->compareTag("bigCoin"))) {
        out.push_back(child.get());
      }
    }
    return out;
  }

  /// Steps until the train rests and its stop check waits (at most `limit` frames).
  bool stepUntilWaiting(int limit = 500) {
    for (int i = 0; i < limit && !TrainController::inst()->WaitingForResult(); ++i) step();
    return TrainController::inst()->WaitingForResult();
  }

  /// The first live barricade of the scene, or nullptr.
  static GameObject* findBarricade() {
    std::vector<GameObject*> all = findObjectsWithTag("barikada");
    return all.empty() ? nullptr : all.front();
  }

  /// Places the coins of the current piece at `level` and lets them start. What the paths manager
  /// placed on its own is cleared first, so only this placement is on the piece.
  void generateAt(int level) {
    for (const auto& child : coins().hol->children()) destroy(*child);
    step();
    game().setLevel(level);
    coins().generateCoins();
    step();
  }

  TempDataFolder data_;
  std::unique_ptr<World> world_;
  GameEvents* events_ = nullptr;
};

}  // namespace rc::test
