#pragma once
// The game scene as the headless benchmarks run it: a fresh data folder of its own, quiet logs, no
// pointer held, the scene loaded and one physics step run. The world goes before its folder, so no
// save lands in a folder already removed.
//
//   HeadlessGameScene game("frame");          // data in <temp>/rail-charge-bench-frame
//   game.world().advance(rc::World::kFixedStep);

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/SceneIndexes.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "scenes/GameSetup.h"

class HeadlessGameScene {
 public:
  explicit HeadlessGameScene(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / ("rail-charge-bench-" + name)) {
    std::filesystem::remove_all(dir_);
    rc::DataFolder::setOverride(dir_);
    rc::log::setQuiet(true);
    rc::Input::reset();
    world_ = std::make_unique<rc::World>(rc::WorldDef{.seed = 3, .maxFixedStepsPerFrame = 8});
    rc::setUpGameWorld(*world_);
    world_->loadScene(rc::sceneIndex(rc::SceneIndexes::GAME));
    world_->advance(rc::World::kFixedStep);
  }
  ~HeadlessGameScene() {
    world_.reset();
    rc::DataFolder::setOverride({});
    std::filesystem::remove_all(dir_);
  }
  HeadlessGameScene(const HeadlessGameScene&) = delete;
  HeadlessGameScene& operator=(const HeadlessGameScene&) = delete;

  rc::World& world() { return *world_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<rc::World> world_;
};
