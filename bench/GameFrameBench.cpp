// One physics step plus one frame of the running game scene: the train launched and moving along
// its piece, four pieces and their ground in place.

#include <benchmark/benchmark.h>

#include "HeadlessGameScene.h"
#include "game/flow/GameController.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

void BM_GameSceneStepAndFrame(benchmark::State& state) {
  HeadlessGameScene game("frame");
  rc::World& world = game.world();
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
}
BENCHMARK(BM_GameSceneStepAndFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
