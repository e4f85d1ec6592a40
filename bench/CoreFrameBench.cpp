// One frame of a scene of 1,000 objects with three components each: the engine's own cost per
// frame (start pass, a fixed step, update, routines, end-of-frame work), without any game logic.

#include <benchmark/benchmark.h>

#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

struct Spinner : rc::Component {
  float angle = 0;
  void update() override { angle += 90.0f * rc::Time::deltaTime(); }
};

struct Mover : rc::Component {
  void fixedUpdate() override { transform().translate({0.01f, 0, 0}); }
};

struct Idle : rc::Component {};

void BM_FrameOfAThousandObjects(benchmark::State& state) {
  rc::World world;
  for (int i = 0; i < 1000; ++i) {
    rc::GameObject& object = world.createObject("object");
    object.addComponent<Spinner>();
    object.addComponent<Mover>();
    object.addComponent<Idle>();
  }
  world.advance(rc::World::kFixedStep);
  for (auto _ : state) world.advance(rc::World::kFixedStep);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOfAThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
