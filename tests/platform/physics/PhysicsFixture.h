#pragma once
// Shared pieces of the physics tests: a World with a PhysicsWorld, object builders, and a
// component that writes every contact report into a journal.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace rc::test {

using Journal = std::vector<std::string>;

/// Writes "<self> enter <other>", "<self> exit <other>" and "<self> hit <other>" lines; an
/// optional hook runs after each line is written.
class Recorder : public Component {
 public:
  explicit Recorder(Journal& journal) : journal_(journal) {}
  std::function<void(const std::string& event, GameObject& other)> hook;

 protected:
  void onCollisionEnter(GameObject& other) override { note("hit", other); }
  void onTriggerEnter(GameObject& other) override { note("enter", other); }
  void onTriggerExit(GameObject& other) override { note("exit", other); }

 private:
  void note(const std::string& event, GameObject& other) {
    journal_.push_back(gameObject().name() + " " + event + " " + other.name());
    if (hook) hook(event, other);
  }
  Journal& journal_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  explicit PhysicsTest(const PhysicsWorldDef& def = {}) { world.addSystem(std::make_unique<PhysicsWorld>(def)); }

  /// Runs `steps` fixed steps, one frame each.
  void step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.advance(0.02);
  }

  GameObject& box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f), bool trigger = false) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    o.addComponent<Recorder>(journal);
    return o;
  }

  GameObject& ball(const std::string& name, Vec3 position, float radius = 0.25f) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<SphereCollider>().radius = radius;
    o.addComponent<Recorder>(journal);
    return o;
  }

  static Rigidbody& makeKinematic(GameObject& o) {
    auto& rb = o.addComponent<Rigidbody>();
    rb.setKinematic(true);
    return rb;
  }

  /// Slides `mover` along x by `dx` before each step, `steps` times.
  void slide(GameObject& mover, float dx, int steps) {
    for (int i = 0; i < steps; ++i) {
      mover.transform().translate(Vec3(dx, 0.0f, 0.0f));
      step();
    }
  }

  World world;
  Journal journal;
};

}  // namespace rc::test
