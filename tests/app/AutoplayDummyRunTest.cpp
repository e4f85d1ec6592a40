// The autoplayer with the dummy runs (--autoplay --dummy-runs): it waits for each piece's dummy run
// before it presses, so a piece the dummy finds too easy is laid anew, as for a player who takes a
// moment, and the run still goes on level after level.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/AutoPlayer.h"
#include "game/flow/GameController.h"
#include "game/track/PathsManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "progress/SaveSystem.h"
#include "scenes/GameLooks.h"
#include "scenes/GameScene.h"
#include "scenes/GameSetup.h"

namespace rc {
namespace {

TEST(AutoplayWithDummyRuns, EveryPieceIsTriedAndReplacedBeforeTheLaunchAndTheRunGoesOn) {
  const auto folder = std::filesystem::temp_directory_path() / ("rail-charge-dummy-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  DataFolder::setOverride(folder);
  gameSceneValues().dummyRuns = true;
  Input::reset();
  GameLooks::setOwnMeshesBuilt(false);
  int levelReached = 0;
  int fewestReplacements = 1000;
  {
    World world({.seed = 3, .maxFixedStepsPerFrame = 8});
    setUpGameWorld(world);
    world.loadScene(firstSceneIndex());
    AutoPlayer player;
    int level = 0;
    int replacements = 0;
    for (int frame = 0; frame < 8000 && level < 3; ++frame) {
      for (bool down : player.beforeFrame()) down ? Input::pointerDown({540, 960}) : Input::pointerUp({540, 960});
      world.advance(World::kFixedStep);
      const GameController* game = GameController::inst();
      const PathsManager* paths = PathsManager::inst();
      if (!game || !paths) continue;
      // A new level: the count of the piece before it is complete.
      if (game->Level() != level) {
        if (level > 0) fewestReplacements = std::min(fewestReplacements, replacements);
        level = game->Level();
      }
      replacements = paths->replacementsOfNewest();
    }
    levelReached = level;
  }
  gameSceneValues().dummyRuns = false;
  SaveSystem::waitForSaves();
  DataFolder::setOverride({});
  std::filesystem::remove_all(folder);

  EXPECT_EQ(levelReached, 3);
  // With the default tuning a full charge reaches every piece's coins: ten new layings each.
  EXPECT_EQ(fewestReplacements, 10);
}

}  // namespace
}  // namespace rc
