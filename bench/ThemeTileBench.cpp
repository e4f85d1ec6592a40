// The world themes' cost on the main thread, for every theme:
//   BM_GroundTileWithScenery  one ground tile copied and dressed by its theme — terrain grids with
//                             their pond markers, the ground's look, the scenery spawned — and the
//                             frame that starts it (its tidy-up begins in that frame's step);
//   BM_NewLevelWithTile       a whole new level in the running game scene as the game controller
//                             makes it (track piece, coins, barricade, a ground tile every other
//                             level, trimmed to four), and the frame after it.
// Targets: a new piece with its tile and scenery below 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "game/flow/GameController.h"
#include "platform/core/SceneIndexes.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "progress/SaveSystem.h"
#include "scenes/GameSetup.h"
#include "scenes/TrackTemplates.h"
#include "scenes/WorldCatalogue.h"
#include "skins/SkinHandler.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_GroundTileWithScenery(benchmark::State& state) {
  rc::log::setQuiet(true);
  rc::SkinHandler::showRunSkin(static_cast<int>(state.range(0)));
  rc::World world({.seed = 5});
  world.addSystem(std::make_unique<rc::PhysicsWorld>());
  rc::addSkinCatalogue(world);
  rc::GameObject& holder = world.createObject("Ground");
  world.advance(rc::World::kFixedStep);
  const rc::Template tile = rc::groundTileTemplate();
  float x = 0;
  long objects = 0;
  for (auto _ : state) {
    const auto started = Clock::now();
    rc::GameObject* made = world.instantiate(tile, {x, 0, 0}, rc::kIdentityRotation, &holder);
    world.advance(rc::World::kFixedStep);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
    objects += static_cast<long>(made->getComponentsInChildren<rc::Component>().size());
    x += 5;
    state.PauseTiming();
    if (holder.children().size() > 4) rc::destroy(*holder.children().front());
    world.advance(rc::World::kFixedStep);
    state.ResumeTiming();
  }
  state.counters["components_per_tile"] = static_cast<double>(objects) / static_cast<double>(state.iterations());
  state.SetLabel(rc::SkinHandler::activeSkin()->name);
  rc::SkinHandler::showRunSkin(std::nullopt);
}
BENCHMARK(BM_GroundTileWithScenery)->DenseRange(1, 10)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// The level benchmark's own data folder: one per process, so two benchmark runs on one machine
// never share a save file.
std::filesystem::path levelDataFolder() {
  return std::filesystem::temp_directory_path() /
         ("rail-charge-bench-theme-level-" + std::to_string(::getpid()));
}

void BM_NewLevelWithTile(benchmark::State& state) {
  const auto dir = levelDataFolder();
  std::filesystem::remove_all(dir);
  rc::DataFolder::setOverride(dir);
  rc::log::setQuiet(true);
  rc::Input::reset();
  rc::SkinHandler::showRunSkin(static_cast<int>(state.range(0)));
  {
    // The world saves the progress as it closes: it and its saves go before its data folder does.
    rc::World world({.seed = 3, .maxFixedStepsPerFrame = 8});
    rc::setUpGameWorld(world);
    world.loadScene(rc::sceneIndex(rc::SceneIndexes::GAME));
    world.advance(rc::World::kFixedStep);
    double most = 0;
    for (auto _ : state) {
      const auto started = Clock::now();
      rc::GameController::inst()->generateNextLevel(true);
      world.advance(rc::World::kFixedStep);
      const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
      state.SetIterationTime(seconds);
      most = std::max(most, seconds);
    }
    state.counters["max_ms"] = most * 1000;
    state.SetLabel(rc::SkinHandler::activeSkin()->name);
  }
  rc::SaveSystem::waitForSaves();
  rc::SkinHandler::showRunSkin(std::nullopt);
  rc::DataFolder::setOverride({});
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_NewLevelWithTile)->DenseRange(1, 10)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
