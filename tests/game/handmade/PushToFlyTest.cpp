// The knock-away zone: scenery that enters it flies off and goes; the game's own pieces never do.

#include <gtest/gtest.h>

#include "game/coins/pushToFly.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace rc::test {
namespace {

// One object that slides into the zone, and what must have become of it. `flung` is checked on the
// body soon after entry, `removed` only once the delay has run out.
struct FlingCase {
  const char* name;
  const char* tag;
  float mass;        // of the body it brings
  bool flung;        // it gets a moving, gravity-free body
  bool removed;      // it is destroyed DestroyDelay later
  bool keepsItsMesh;
};

TEST(pushToFly, FlingsSceneryButNeverThePiecesOfTheGame) {
  const FlingCase cases[] = {
      {"scenery", "environmentObject", 3, true, true, true},
      {"do-not-delete scenery stays, its copy flies", "nemazat", 3, false, false, false},
      {"the train", "Train", 3, false, false, true},
      {"a coin", "coin", 3, false, false, true},
      {"a barricade", "barikada", 3, false, false, true},
      {"a rail", "railCollider", 3, false, false, true},
  };
  for (const FlingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so a copy or zone left by one case cannot be found by the next.
    World world;
    world.addSystem(std::make_unique<PhysicsWorld>());
    GameObject& zone = world.createObject("zone");
    auto& area = zone.addComponent<BoxCollider>();
    area.isTrigger = true;
    auto& push = zone.addComponent<pushToFly>();
    push.DestroyDelay = 1;

    GameObject& thing = world.createObject("thing");
    thing.setTag(c.tag);
    // Starts clear of the zone at the origin, so the later move is a real entry and not an overlap
    // from the first step.
    thing.transform().setPosition({3, 0, 0});
    auto& body = thing.addComponent<Rigidbody>();
    body.setKinematic(true);
    body.setMass(c.mass);
    thing.addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    thing.addChild("look").addComponent<MeshRenderer>().mesh = std::make_shared<Mesh>();
    // The object may be destroyed during the long wait below. The handle then gives null, while
    // `thing` and `body` must no longer be used.
    Handle<GameObject> handle = &thing;
    world.advance(World::kFixedStep);
    thing.transform().setPosition({0, 0, 0});  // slides into the zone
    // Two steps let the physics notice the overlap and the zone answer it before the checks.
    world.advance(World::kFixedStep);
    world.advance(World::kFixedStep);

    ASSERT_TRUE(handle.get());
    EXPECT_EQ(!body.isKinematic(), c.flung);
    EXPECT_EQ(!body.useGravity(), c.flung);
    EXPECT_FLOAT_EQ(body.mass(), c.mass) << "a body it brings keeps its mass";
    // The "nemazat" original stays in the world but loses its mesh, so only its copy is still
    // seen.
    EXPECT_EQ(thing.transform().find("look")->gameObject().getComponent<MeshRenderer>()->mesh != nullptr,
              c.keepsItsMesh);
    const bool copied = findObject("thing (kopie)") != nullptr;
    EXPECT_EQ(copied, std::string(c.tag) == "nemazat");
    // Sixty steps of 0.02 s make 1.2 s, just past the DestroyDelay of 1 set above.
    for (int i = 0; i < 60; ++i) world.advance(World::kFixedStep);
    EXPECT_EQ(handle.get() == nullptr, c.removed);
    EXPECT_EQ(findObject("thing (kopie)"), nullptr) << "a copy goes too";
  }
}

// The roles are turned round here: the zone carries the kinematic body and moves, while the rock
// has nothing but a collider. The body found on the rock afterwards must therefore have been added
// by the zone.
TEST(pushToFly, AnObjectWithoutABodyGetsOneOfMassOne) {
  World world;
  world.addSystem(std::make_unique<PhysicsWorld>());
  GameObject& zone = world.createObject("zone");
  zone.addComponent<Rigidbody>().setKinematic(true);
  zone.addComponent<BoxCollider>().isTrigger = true;
  zone.addComponent<pushToFly>();
  zone.transform().setPosition({3, 0, 0});
  GameObject& rock = world.createObject("rock");
  rock.addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  world.advance(World::kFixedStep);
  zone.transform().setPosition({0, 0, 0});  // the zone sweeps over the rock
  world.advance(World::kFixedStep);
  world.advance(World::kFixedStep);
  // Looked up only after the steps, since the rock has no body before them; the null check guards
  // the reads below.
  Rigidbody* body = rock.getComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass(), 1);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(rock.getComponent<BoxCollider>()->enabled()) << "its box no longer touches anything";
}

}  // namespace
}  // namespace rc::test
