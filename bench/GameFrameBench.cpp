// One physics step plus one frame of the running game scene: the train launched and moving along
// its piece, four pieces and their ground in place.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/flow/GameController.h"
#include "platform/core/SceneIndexes.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "scenes/GameSetup.h"

namespace {

void BM_GameSceneStepAndFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "rail-charge-bench-frame";
  std::filesystem::remove_all(dir);
  rc::DataFolder::setOverride(dir);
  rc::log::setQuiet(true);
  rc::Input::reset();
  rc::World world({.seed = 3, .maxFixedStepsPerFrame = 8});
  rc::setUpGameWorld(world);
  world.loadScene(rc::sceneIndex(rc::SceneIndexes::GAME));
  world.advance(rc::World::kFixedStep);
  for (int level = 0; level < 4; ++level) rc::GameController::inst()->generateNextLevel(false);
  rc::TrainController& train = *rc::TrainController::inst();
  for (auto _ : state) {
    // Keep the train rolling: a steady speed on a long enough stretch, never a stop check.
    if (train.distanceTraveled > 2.0f || !train.Moving()) {
      state.PauseTiming();
      train.distanceTraveled = 0.2f;
      train.speed = 1.5f;
      train.decreaseSpeed = 0;
      rc::GameController::inst()->setCanPlay(true);
      rc::Input::pointerDown({540, 960});
      world.advance(rc::World::kFixedStep);
      rc::Input::pointerUp({540, 960});
      world.advance(rc::World::kFixedStep);
      state.ResumeTiming();
    }
    world.advance(rc::World::kFixedStep);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameSceneStepAndFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
