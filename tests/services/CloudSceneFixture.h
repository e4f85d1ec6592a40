#pragma once
// The game scene with its cloud client pointed at a service of the test. The network runs on the
// wall clock, so waits for a reply step the game frame by frame until it has come (or a generous
// limit passed); the game's own clock still advances in exact steps.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "game/flow/GameController.h"
#include "game/flow/GameUIController.h"
#include "platform/core/SceneIndexes.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Canvas.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "scenes/GameSetup.h"
#include "services/cloud/CloudHandler.h"
#include "services/cloud/FormParts.h"
#include "services/cloud/LoginHelper.h"
#include "services/cloud/RegisterHelper.h"
#include "services/cloud/UserSessionHelper.h"

namespace rc::test {

class CloudSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No desktop keyring in the tests: the token goes to the private file of the data folder.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/rail-charge-test-bus", 1);
    dataDir_ = makeDataDir("a");
    DataFolder::setOverride(dataDir_);
    Input::reset();
    Canvas::setScreenSize({1080, 1920});
  }

  void TearDown() override {
    world_.reset();
    CloudHandler::setBaseUrlOverride("");
    DataFolder::setOverride({});
    for (const auto& dir : made_) std::filesystem::remove_all(dir);
  }

  std::filesystem::path makeDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("rail-charge-cloud-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    made_.push_back(dir);
    return dir;
  }

  /// A fresh game process on `url` (the data folder as set).
  void startWorld(const std::string& url) {
    world_.reset();
    CloudHandler::setBaseUrlOverride(url);
    world_ = std::make_unique<World>(WorldDef{.seed = 7, .maxFixedStepsPerFrame = 8});
    setUpGameWorld(*world_);
    world_->loadScene(sceneIndex(SceneIndexes::GAME));
    step();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->advance(World::kFixedStep);
  }

  /// Steps frames until `done` holds; false when it still does not after `seconds` of wall time,
  /// a last resort far beyond any call's own time limit, for a loaded machine.
  template <class Pred>
  bool waitFor(Pred done, double seconds = 60) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  /// Steps until every HTTP call sent so far has been answered.
  bool settle(double seconds = 60) {
    return waitFor([this] { return http().pending() == 0; }, seconds);
  }

  /// Opens the pause screen and, in it, a form (its helper wakes as it is first shown).
  void openLogin() {
    game().invokePause();
    ui().cloudLogin();
    step();
  }
  void openRegister() {
    game().invokePause();
    ui().cloudRegister();
    step();
  }

  HttpClient& http() { return *world_->system<HttpClient>(); }
  CloudHandler& cloud() { return *CloudHandler::inst(); }
  GameController& game() { return *GameController::inst(); }
  GameUIController& ui() { return *GameUIController::inst(); }
  ProgressHandler& progress() { return *ProgressHandler::inst(); }
  World& world() { return *world_; }

  /// The save file as it is on disk now.
  ProgressData saved() const { return SaveSystem::LoadProgress().value_or(ProgressData{}); }

  std::filesystem::path dataDir_;
  std::vector<std::filesystem::path> made_;
  std::unique_ptr<World> world_;
};

}  // namespace rc::test
