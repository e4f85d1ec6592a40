#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneRenderer.h"

namespace rc {
namespace {

// Moves its object one unit along x in every fixed step, like the train.
class StepMover : public Component {
 protected:
  void fixedUpdate() override { transform().translate({1, 0, 0}); }
};

// Moves its object one unit along z in every frame's update.
class FrameMover : public Component {
 protected:
  void update() override { transform().translate({0, 0, 1}); }
};

struct SceneFixture : ::testing::Test {
  World world;
  // Borrowed from world, which owns the system, so the pointer is valid only as long as world is.
  SceneRenderer* scene = nullptr;
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

  void SetUp() override {
    world.addSystem(std::make_unique<SceneRenderer>());
    scene = world.system<SceneRenderer>();
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh->setTriangles({0, 2, 1});
    // Gives every fixture scene a camera, so that frame has no reason to warn and fall back to its
    // default view.
    world.createObject("Main Camera").addComponent<Camera>();
  }

  GameObject& drawnObject(const char* name) {
    GameObject& o = world.createObject(name);
    o.addComponent<MeshRenderer>().mesh = mesh;
    return o;
  }
};

TEST_F(SceneFixture, ObjectsMovedInStepsAreDrawnBetweenTheirLastTwoSteps) {
  GameObject& train = drawnObject("Train");
  train.addComponent<StepMover>();
  world.advance(0.02);  // first step: 0 → 1
  world.advance(0.03);  // second step: 1 → 2, and half a step left over
  EXPECT_NEAR(world.stepFraction(), 0.5f, 1e-4f);
  // The second advance covers one step of 0.02 s and leaves 0.01 s, half a step, so the train is
  // drawn at 1 + 0.5 × (2 - 1) = 1.5.
  RenderFrame f = scene->frame(world);
  ASSERT_EQ(f.items.size(), 1u);
  EXPECT_NEAR(f.items[0].model[3].x, 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(train.transform().position().x, 2.0f);  // logic reads the current place

  // The leftover grows to 0.015 s, which is 0.75 of a step, and the drawn place moves to 1.75
  // while the logic stays at 2.
  world.advance(0.005);  // no step: three quarters of the way
  EXPECT_NEAR(scene->frame(world).items[0].model[3].x, 1.75f, 1e-3f);
}

// Mixing a pose with itself at a changing fraction would move it by a float step from frame to
// frame; the renderer's merges of still scenery need the same matrix every frame.
TEST_F(SceneFixture, ObjectsThatStepsDoNotMoveAreDrawnWithTheirOwnMatrix) {
  GameObject& tile = drawnObject("tile");
  tile.transform().setPosition({2437.3f, -0.01f, 3.7f});
  tile.transform().setRotation(glm::quat(glm::vec3(0.3f, 1.1f, -0.2f)));
  tile.transform().setLocalScale({1.3f, 0.7f, 2.1f});
  const glm::mat4 own = tile.transform().localToWorldMatrix();
  for (double dt : {0.02, 0.013, 0.017, 0.009, 0.031}) {
    world.advance(dt);
    ASSERT_EQ(scene->frame(world).items[0].model, own) << world.stepFraction();
  }
}

TEST_F(SceneFixture, ObjectsMovedInUpdateAreDrawnWhereTheyAre) {
  GameObject& drifter = drawnObject("drifter");
  drifter.addComponent<FrameMover>();
  world.advance(0.03);
  world.advance(0.03);
  RenderFrame f = scene->frame(world);
  ASSERT_EQ(f.items.size(), 1u);
  // The object moves in update, not in a fixed step, so it has no pair of step positions to blend.
  // Drawing it in between would make it trail its real place.
  EXPECT_FLOAT_EQ(f.items[0].model[3].z, drifter.transform().position().z);
}

TEST_F(SceneFixture, AStallDropsTheLeftoverLikeTheWorld) {
  GameObject& train = drawnObject("Train");
  train.addComponent<StepMover>();
  // One second would take 50 steps of 0.02 s; the 8 units travelled show that 8 were run.
  world.advance(1.0);  // more than the step cap: the World drops the rest
  EXPECT_FLOAT_EQ(world.stepFraction(), 0.0f);
  // Nothing left over: drawn where the last step began, one step behind the logic.
  EXPECT_EQ(train.transform().position().x, 8.0f);
  EXPECT_NEAR(scene->frame(world).items[0].model[3].x, 7.0f, 1e-4f);
}

TEST_F(SceneFixture, AResetClockDrawsStepMovedObjectsWhereTheLastStepBegan) {
  GameObject& train = drawnObject("Train");
  train.addComponent<StepMover>();
  world.advance(0.02);
  world.advance(0.035);  // 1 → 2 with three quarters of a step left over
  // Resetting discards the 0.015 s left over, so the fraction falls to 0 and the drawn place goes
  // back from 1.75 to 1.
  world.resetClock();    // the window got its focus back
  EXPECT_NEAR(scene->frame(world).items[0].model[3].x, 1.0f, 1e-4f);
}

TEST_F(SceneFixture, OnlyEnabledRenderersOfActiveObjectsAreDrawn) {
  drawnObject("shown");
  drawnObject("hidden").getComponent<MeshRenderer>()->setEnabled(false);
  GameObject& parent = world.createObject("off");
  parent.addChild("child").addComponent<MeshRenderer>().mesh = mesh;
  // The child stays enabled itself and is left out because its parent is inactive.
  parent.setActive(false);
  world.createObject("empty").addComponent<MeshRenderer>();  // no mesh
  GameObject& gone = drawnObject("gone");
  world.advance(0.02);
  // Destroyed after the last advance, so the frame must leave the object out without waiting for
  // another one.
  world.destroy(gone);
  RenderFrame f = scene->frame(world);
  EXPECT_EQ(f.items.size(), 1u);
}

TEST_F(SceneFixture, TheCameraAndLightComeFromTheirObjects) {
  GameObject& cam = *world.find("Main Camera");
  cam.transform().setPosition({-4, 3, 2});
  cam.getComponent<Camera>()->fieldOfView = 45;
  cam.getComponent<Camera>()->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  GameObject& sun = world.createObject("Directional Light");
  sun.addComponent<Light>().shadows = false;
  sun.transform().lookAt({0, -1, 0});
  world.advance(0.02);
  RenderFrame f = scene->frame(world);
  EXPECT_EQ(f.camera.position, glm::vec3(-4, 3, 2));
  EXPECT_FLOAT_EQ(f.camera.fieldOfView, 45.0f);
  EXPECT_EQ(f.camera.background, glm::vec4(0.1f, 0.2f, 0.3f, 1));
  // The light shines the way its object faces: from the origin towards (0, -1, 0), straight down.
  EXPECT_NEAR(f.light.direction.y, -1.0f, 1e-4f);
  // The frame carries no separate shadow switch in this check; shadows = false arrives as a
  // strength of 0.
  EXPECT_FLOAT_EQ(f.light.shadowStrength, 0.0f);
}

TEST(SceneRenderer, ASceneWithoutACameraWarnsOnceAndUsesADefaultView) {
  World world;
  world.addSystem(std::make_unique<SceneRenderer>());
  log::Capture capture;
  // Two frames must give a single warning, since one per frame would flood the log.
  world.system<SceneRenderer>()->frame(world);
  world.system<SceneRenderer>()->frame(world);
  EXPECT_EQ(capture.count("no camera"), 1);
}

TEST_F(SceneFixture, ParticleSystemsSimulateInUpdateAndKeepSwitchesSetBeforeAwake) {
  GameObject& clouds = world.createObject("oblacky");
  auto& ps = clouds.addComponent<ParticleSystem>();
  ps.def = {.emissionRate = 10, .lifetimeMin = 60, .lifetimeMax = 60};
  ps.setSimulationSpeed(5);  // awake already ran: the effect exists, the speed applies to it
  // Ten advances of 0.02 s at speed 5 make 1 s, and at 10 a second that is 10 particles. It also
  // shows that a def assigned after addComponent still takes effect.
  for (int i = 0; i < 10; ++i) world.advance(0.02);
  RenderFrame f = scene->frame(world);
  ASSERT_EQ(f.particles.size(), 1u);
  EXPECT_EQ(f.particles[0]->particles().size(), 10u);
  ps.setRendererEnabled(false);
  // Switching the renderer off keeps the effect in the frame's list, so code that draws the list
  // has to ask rendererEnabled() itself.
  EXPECT_FALSE(scene->frame(world).particles[0]->rendererEnabled());
}

TEST(ParticleSystem, SleepsInAWorldThatNothingDraws) {
  // No SceneRenderer is added here. The effect is still created, but it does not simulate;
  // otherwise 0.2 s at 10 a second would give about 2 particles.
  World world;
  auto& ps = world.createObject("oblacky").addComponent<ParticleSystem>();
  ps.def = {.emissionRate = 10, .lifetimeMin = 60, .lifetimeMax = 60};
  for (int i = 0; i < 10; ++i) world.advance(0.02);
  ASSERT_NE(ps.effect(), nullptr);
  EXPECT_TRUE(ps.effect()->particles().empty());
}

}  // namespace
}  // namespace rc
