// One fixed step of the physics world with about fifty bodies: a pile of dynamic crates on the
// ground, a kinematic train sliding through a row of trigger coins, and the contact reports.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// Counts reports so the dispatch path runs as in the game.
class Counter : public rc::Component {
 public:
  long reports = 0;

 protected:
  void onCollisionEnter(rc::GameObject&) override { ++reports; }
  void onTriggerEnter(rc::GameObject&) override { ++reports; }
  void onTriggerExit(rc::GameObject&) override { ++reports; }
};

void buildScene(rc::World& world, int crates, int coins) {
  rc::GameObject& ground = world.createObject("ground");
  ground.transform().setPosition({0.0f, -0.5f, 0.0f});
  ground.addComponent<rc::BoxCollider>().size = {200.0f, 1.0f, 20.0f};
  for (int i = 0; i < crates; ++i) {
    rc::GameObject& crate = world.createObject("crate" + std::to_string(i));
    crate.transform().setPosition({static_cast<float>(i % 10) * 0.6f - 3.0f, 0.25f + 0.5f * (i / 10), 3.0f});
    crate.addComponent<rc::BoxCollider>().size = rc::Vec3(0.5f);
    crate.addComponent<rc::Rigidbody>();
    crate.addComponent<Counter>();
  }
  for (int i = 0; i < coins; ++i) {
    rc::GameObject& coin = world.createObject("coin" + std::to_string(i));
    coin.transform().setPosition({static_cast<float>(i) * 0.4f, 0.1f, 0.0f});
    auto& c = coin.addComponent<rc::SphereCollider>();
    c.radius = 0.05f;
    c.isTrigger = true;
  }
  rc::GameObject& train = world.createObject("Train");
  train.transform().setPosition({-1.0f, 0.1f, 0.0f});
  train.addComponent<rc::BoxCollider>().size = {0.4f, 0.15f, 0.15f};
  train.addComponent<rc::Rigidbody>().setKinematic(true);
  train.addComponent<Counter>();
}

void fixedStep(benchmark::State& state) {
  rc::log::setQuiet(true);
  rc::World world;
  world.addSystem(std::make_unique<rc::PhysicsWorld>());
  buildScene(world, static_cast<int>(state.range(0)), 20);
  rc::GameObject* train = world.find("Train");
  for (int i = 0; i < 100; ++i) world.advance(0.02);  // the pile settles
  float x = -1.0f;
  for (auto _ : state) {
    x = x > 8.0f ? -1.0f : x + 0.02f;
    train->transform().setPosition({x, 0.1f, 0.0f});
    world.advance(0.02);
  }
  state.counters["bodies"] = static_cast<double>(state.range(0) + 1);
}
BENCHMARK(fixedStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
