// The hand-made track of the game scene: laying its three layers (two segments a frame each) and
// merging them, as at the scene's start and after every smooth power-up. Reports the wall time
// from the first segment to the three merged meshes, the slowest frame, and how many frames took
// longer than a 60 Hz frame (16.7 ms) while the track was laid and merged.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "HeadlessGameScene.h"
#include "game/flow/GameController.h"
#include "game/scenery/pathDrawOnStart.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

bool merged(const std::vector<rc::pathDrawOnStart*>& layers) {
  for (rc::pathDrawOnStart* layer : layers) {
    const rc::GameObject* holder = layer->holder.get();
    const auto* own = holder ? holder->getComponent<rc::MeshRenderer>() : nullptr;
    if (layer->drawing() || !holder->children().empty() || !own || !own->mesh) return false;
  }
  return true;
}

void BM_HandMadeTrackLayAndMerge(benchmark::State& state) {
  HeadlessGameScene game("handmade");
  rc::World& world = game.world();
  rc::GameObject& path = rc::findObject("level_m")->transform().find("Path")->gameObject();
  const std::vector<rc::pathDrawOnStart*> layers = path.getComponents<rc::pathDrawOnStart>();

  double slowest = 0;
  double over = 0;
  double frames = 0;
  std::size_t points = 0;
  for (auto _ : state) {
    for (rc::pathDrawOnStart* layer : layers) layer->Generate();
    while (!merged(layers)) {
      const auto begin = Clock::now();
      world.advance(rc::World::kFixedStep);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
      slowest = std::max(slowest, ms);
      over += ms > 1000.0 / 60.0;
      ++frames;
    }
  }
  for (rc::pathDrawOnStart* layer : layers) points += layer->holder.get()->getComponent<rc::MeshRenderer>()->mesh->vertices().size();
  const double runs = static_cast<double>(state.iterations());
  state.counters["slowest_frame_ms"] = slowest;
  state.counters["frames_over_16.7ms"] = over / runs;
  state.counters["frames_to_merged"] = frames / runs;
  state.counters["merged_points"] = static_cast<double>(points);
}
BENCHMARK(BM_HandMadeTrackLayAndMerge)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
