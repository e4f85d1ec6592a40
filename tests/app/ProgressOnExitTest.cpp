/*
 * Checks that the save made on exit writes the live progress to the save file, and that a failure
 * shows in both its result and the log. Each test has its own temporary data folder, and
 * `startGame` must run before a test touches `ProgressHandler::inst()`, because loading the first
 * scene and running one step brings it up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/ProgressOnExit.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "progress/TempDataFolder.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "scenes/GameSetup.h"

namespace rc {
namespace {

class ProgressOnExit : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.useSubfolder("data");
  }
  void TearDown() override {
    world_.reset();
  }
  void startGame() {
    world_ = std::make_unique<World>(WorldDef{.seed = 3});
    setUpGameWorld(*world_);
    world_->loadScene(firstSceneIndex());
    world_->advance(World::kFixedStep);
  }

  test::TempDataFolder data_;
  std::unique_ptr<World> world_;
};

TEST_F(ProgressOnExit, KeepsCoinsThatNoSaveHasWrittenYet) {
  startGame();
  ProgressHandler::inst()->coins += 150;  // a combo's pay: saved only by the next save
  ProgressHandler::inst()->maxScore = 12;
  ASSERT_TRUE(saveProgressOnExit());
  world_.reset();
  auto saved = SaveSystem::readSaveFile(data_ / "data" / "save.hi");
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(saved.value().coins, 150);
  EXPECT_FLOAT_EQ(saved.value().maxScore, 12.0f);
}

TEST_F(ProgressOnExit, WithoutAStoreOrWhenTheSaveFailsItSaysSoAndReportsIt) {
  log::Capture capture;
  // Called before any world exists, so there is no progress to save.
  EXPECT_FALSE(saveProgressOnExit());
  EXPECT_TRUE(capture.contains("no progress store"));

  startGame();
  // This makes save.hi a directory with something in it, which a file cannot take the place of.
  std::filesystem::create_directories(data_ / "data" / "save.hi" / "in the way");  // cannot be replaced
  EXPECT_FALSE(saveProgressOnExit());
  EXPECT_FALSE(capture.contains("Exit: progress saved"));
  EXPECT_GT(capture.warnings(), 1);
}

}  // namespace
}  // namespace rc
