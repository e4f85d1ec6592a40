// The small decorative movers of the hand-made scenery.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/scenery/moveMe.h"
#include "game/scenery/particle.h"
#include "game/scenery/pathCreat.h"
#include "game/scenery/wigle_me.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Animator.h"
#include "progress/ProgressHandler.h"

namespace rc::test {
namespace {

// Gives each test a world with input, physics and a ProgressHandler, and a data folder of its own
// so that no saved progress is read or overwritten.
class SmallMovers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("rail-charge-movers-" + std::to_string(::getpid()));
    // Set before the ProgressHandler is created, so the temporary folder is already in force when
    // that component wakes.
    DataFolder::setOverride(dir_);
    // Input is static and outlives a test, so a key left down by an earlier one has to be cleared.
    Input::reset();
    world.addSystem(std::make_unique<InputSystem>());
    world.addSystem(std::make_unique<PhysicsWorld>());
    world.createObject("ProgressHandler").addComponent<ProgressHandler>();
  }
  void TearDown() override {
    DataFolder::setOverride({});
    std::filesystem::remove_all(dir_);
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.advance(World::kFixedStep);
  }
  std::filesystem::path dir_;
  World world;
};

TEST_F(SmallMovers, EverySpacePressAddsALinkOffsetAlongXFromTheNewest) {
  GameObject& first = world.createObject("link");
  first.setTag("link");
  first.transform().setPosition({1, 0, 2});
  // Set up while inactive, as scene data is, so the first link is there when it wakes.
  GameObject& maker = world.createObject("maker");
  maker.setActive(false);
  auto& chain = maker.addComponent<pathCreat>();
  chain.start = &first;
  // New links carry the tag as well, so the search at the end finds them together with the first
  // one.
  chain.segmentTemplate = {"link", [](GameObject& root) { root.setTag("link"); }};
  chain.offset = 0.5f;
  maker.setActive(true);
  for (int i = 0; i < 3; ++i) {
    Input::keyDown("space");
    step();
    // The key is released for a step between presses; held down, it would not count as three
    // separate presses.
    Input::keyUp("space");
    step();
  }
  std::vector<Vec3> links;
  for (GameObject* o : world.findWithTag("link")) links.push_back(o->transform().position());
  // Exact comparison works because steps of 0.5 from 1 have no rounding error in a float: 1, 1.5,
  // 2, 2.5.
  EXPECT_EQ(links, (std::vector<Vec3>{{1, 0, 2}, {1.5f, 0, 2}, {2, 0, 2}, {2.5f, 0, 2}}));
}

TEST_F(SmallMovers, AMovedObjectIsSetLooseWithAPushAlongMinusZ) {
  GameObject& crate = world.createObject("crate");
  auto& body = crate.addComponent<Rigidbody>();
  // Kinematic at first, so both the release and the speed found below have to come from the
  // component.
  body.setKinematic(true);
  body.setUseGravity(false);
  crate.addComponent<BoxCollider>();
  crate.addComponent<moveMe>();
  step();
  EXPECT_FALSE(body.isKinematic());
  EXPECT_NEAR(body.velocity().z, -1, 1e-3f);
  EXPECT_LT(crate.transform().position().z, 0);
}

TEST_F(SmallMovers, TheWiggleStopsForGoodOnceALootboxIsOutOfReach) {
  ProgressHandler& progress = *ProgressHandler::inst();
  GameObject& sign = world.createObject("sign");
  auto& wiggle = sign.addComponent<wigle_me>();
  wiggle.anim = &sign.addComponent<Animator>();
  // Exactly the price is the edge case that still counts as affordable; one coin less, below, is
  // the first amount that does not.
  progress.coins = progress.LootBoxPrice();
  step();
  EXPECT_NE(sign.getComponent<Animator>(), nullptr) << "affordable: it wiggles";
  progress.coins -= 1;
  step();
  // The Animator is removed, not just paused, which is why the 1000 coins added next cannot bring
  // the wiggle back.
  EXPECT_EQ(sign.getComponent<Animator>(), nullptr);
  progress.coins += 1000;
  step();
  EXPECT_EQ(sign.getComponent<Animator>(), nullptr) << "gone for good";
}

TEST_F(SmallMovers, DecorativeParticlesEmitAboveTheLowestQualityOnly) {
  GameObject& smoke = world.createObject("smoke");
  auto& system = smoke.addComponent<ParticleSystem>();
  smoke.addComponent<particle>();
  // Going up from 0 and back to 0 shows that the quality is followed while the game runs, not just
  // read once at the start.
  for (int level : {0, 1, 3, 0}) {
    SCOPED_TRACE(level);
    ProgressHandler::inst()->graphicQuality = level;
    step();
    EXPECT_EQ(system.emission(), level != 0);
  }
}

}  // namespace
}  // namespace rc::test
