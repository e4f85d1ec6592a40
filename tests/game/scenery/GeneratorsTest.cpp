// The terrain and cloud generators and the small scenery components: grid shapes, hollows only
// inside the margins, markers off height 0, clouds that repeat, trees after half a second.

#include <gtest/gtest.h>

#include <memory>

#include "game/scenery/cloudGenerator.h"
#include "game/scenery/meshGenerator.h"
#include "game/scenery/randomPosition.h"
#include "game/scenery/showMeOnTouch.h"
#include "game/scenery/treeGen.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace rc::test {
namespace {

// An empty object will do, since the tests only count the markers and look at where they are and
// how large.
Template marker() {
  return {"marker", [](GameObject&) {}};
}

// Each test gets a world with a fixed seed. It has no physics system; a test that needs one adds
// it.
class Generators : public ::testing::Test {
 protected:
  World world{WorldDef{.seed = 3}};
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.advance(World::kFixedStep);
  }
  /// A terrain generator at `at` set by `set`, after its first frame, with its marker holder.
  template <class Set>
  meshGenerator& terrain(Set set, Vec3 at = {0, 0, 0}) {
    // A new holder for each call, so two terrains in one test do not mix their markers; `holder`
    // refers to the latest.
    holder = &world.createObject("holder");
    GameObject& object = world.createObject("terrain");
    object.transform().setPosition(at);
    object.addComponent<MeshRenderer>();
    auto& gen = object.addComponent<meshGenerator>();
    gen.colliderPrefab = marker();
    gen.holder = holder;
    // Set ahead of the test's own settings, which can still replace them.
    gen.perlinX = 0.3f;
    gen.perlinZ = 0.3f;
    set(gen);
    // The generator builds its grid in this first frame, so its settings have to be complete by
    // now.
    step();
    return gen;
  }
  GameObject* holder = nullptr;
};

TEST_F(Generators, ATerrainWithoutHollowsIsFlatAndHasNoMarkers) {
  // A kvocient of 0 would sink the inner points if the tile had hollows, so a flat result shows
  // that cetnost alone kept them out.
  meshGenerator& gen = terrain([](meshGenerator& g) { g.kvocient = 0; });  // cetnost 0: never
  EXPECT_FALSE(gen.teren());
  // The default grid has 20 cells a side and so 21 points a side.
  ASSERT_EQ(gen.vertices().size(), 21u * 21u);
  for (const Vec3& v : gen.vertices()) EXPECT_EQ(v.y, 0.0f);
  EXPECT_TRUE(holder->children().empty());
  // Each cell is two triangles, which is six indices: 2400 for 20 by 20 cells.
  EXPECT_EQ(gen.triangles().size(), 6u * 20u * 20u);
  EXPECT_EQ(gen.mesh()->vertices().size(), 441u);
}

TEST_F(Generators, HollowsSinkOnlyStrictlyInsideTheMarginsAndEachGetsAMarker) {
  // kvocient 0: every point inside the margins sinks; 99: every tile gets hollows.
  meshGenerator& gen = terrain([](meshGenerator& g) {
    g.cetnost = 99;
    g.kvocient = 0;
    g.xSize = 8;
    g.zSize = 6;
    g.xokraj = 2;
    g.zokraj = 1;
    g.zokrajvnitrni = 1;
  });
  ASSERT_TRUE(gen.teren());
  int sunk = 0;
  for (int zi = 0; zi <= 6; ++zi) {
    for (int xi = 0; xi <= 8; ++xi) {
      // Points are stored row by row along x, with xSize + 1 = 9 in a row: xi 3, zi 2 is at index
      // 21.
      const float y = gen.vertices()[static_cast<std::size_t>(zi * 9 + xi)].y;
      // Inside: 2 < xi < 6 and 1 < zi < 4.
      const bool inside = xi > 2 && xi < 6 && zi > 1 && zi < 4;
      EXPECT_EQ(y < 0.0f, inside) << xi << "," << zi;
      sunk += y < 0.0f;
    }
  }
  // Columns 3 to 5 in rows 2 and 3 make six points, and each has one marker.
  EXPECT_EQ(sunk, 3 * 2);
  EXPECT_EQ(static_cast<int>(holder->children().size()), sunk);
}

TEST_F(Generators, ALiftedTileHasAMarkerAtEveryPointWhereThePartPutsIt) {
  meshGenerator& gen = terrain(
      [](meshGenerator& g) {
        g.xSize = 4;
        g.zSize = 2;
        // This tile has no hollows; being off height 0 is enough to give its points markers.
        g.vyska = 0.5f;
        g.sirka = 2;
        g.zPosun = 1;
        g.velikostCollideru = 0.5f;
      },
      {10, 0, 20});
  EXPECT_FALSE(gen.teren());
  // A grid of 4 by 2 cells has 5 by 3 points.
  ASSERT_EQ(holder->children().size(), 15u);
  for (const Vec3& v : gen.vertices()) EXPECT_EQ(v.y, 0.5f);
  // Point (xi 4, zi 2): at (10 + 0.25·2·4, 0, 20 + 0.25·(2·2 − 1)) = (12, 0, 20.75), scale 2.5.
  const Transform& last = holder->children().back()->transform();
  // The marker is at height 0 although the grid points themselves lie at 0.5.
  EXPECT_EQ(last.position(), Vec3(12.0f, 0.0f, 20.75f));
  EXPECT_EQ(last.localScale(), Vec3(2.5f));
}

TEST_F(Generators, JoiningUpDipsTheFirstRowAndAnEmptyGridHasNoTriangles) {
  meshGenerator& joined = terrain([](meshGenerator& g) {
    g.cetnost = 99;
    g.kvocient = 2;  // no noise hollows
    g.navazovat = true;
    g.vyska = 0.5f;
  });
  // The first 21 vertices are the row at zi 0, so xi alone is the index.
  for (int xi = 0; xi <= 20; ++xi) EXPECT_EQ(joined.vertices()[static_cast<std::size_t>(xi)].y, -1.5f);
  meshGenerator& flat = terrain([](meshGenerator& g) { g.xSize = 0; });
  // With xSize 0 there is a single column of 21 points and no cell to fill with triangles.
  EXPECT_EQ(flat.vertices().size(), 21u);
  EXPECT_TRUE(flat.triangles().empty());
}

TEST_F(Generators, TheSameCloudSettingsGiveTheSameCloudAroundItsGenerator) {
  // Builds a cloud at `at` and returns its cubes relative to that place, so clouds at different
  // places can be compared.
  const auto cloud = [&](Vec3 at, float kvocient) {
    GameObject& object = world.createObject("cloud");
    object.transform().setPosition(at);
    auto& gen = object.addComponent<cloudGenerator>();
    gen.trigerCube = marker();
    gen.perlinX = 0.37f;
    gen.perlinZ = 0.51f;
    gen.kvocient = kvocient;
    gen.hloubka = 1;
    step();
    std::vector<Vec3> cubes;
    for (const auto& c : object.children()) cubes.push_back(c->transform().position() - at);
    return cubes;
  };
  const auto a = cloud({0, 0, 0}, 0.55f);
  const auto b = cloud({5, 2, -3}, 0.55f);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  // Same order and same places, but with a tolerance, since adding and taking away the generator's
  // position rounds.
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(glm::distance(a[i], b[i]), 0.0f, 1e-4f);
  // A full grid would be 21 by 21 = 441 cubes; fewer shows that the threshold of 0.55 leaves some
  // points out.
  EXPECT_LT(a.size(), 441u);
  // A threshold of 0 takes every point; the first is at the generator, 1 + 0.7 × 0.5 up.
  const auto all = cloud({0, 0, 0}, 0.0f);
  ASSERT_EQ(all.size(), 441u);
  EXPECT_NEAR(all.front().y, 1.35f, 1e-5f);
}

TEST_F(Generators, TreesComeHalfASecondLaterWithAStoneUnderEvery25th) {
  GameObject& grove = world.createObject("grove");
  grove.transform().setPosition({3, 0, 3});
  auto& gen = grove.addComponent<treeGen>();
  gen.pocetStromu = 50;
  gen.treePrefabArray = {Template{"pine", [](GameObject&) {}}, Template{"oak", [](GameObject&) {}}};
  gen.stonePrefab = Template{"stone", [](GameObject&) {}};
  step(20);  // 0.4 s
  EXPECT_TRUE(grove.children().empty());
  // Thirty steps in all make 0.6 s, past the half second the trees wait for.
  step(10);
  int trees = 0, stones = 0;
  for (const auto& c : grove.children()) {
    (c->name() == "stone" ? stones : trees)++;
    // Trees and stones alike are spread at most 1 away from the grove, which stands at 3 on both
    // axes.
    EXPECT_LE(std::abs(c->transform().position().x - 3), 1.0f);
    EXPECT_LE(std::abs(c->transform().position().z - 3), 1.0f);
  }
  EXPECT_EQ(trees, 50);
  // One stone for each 25 trees: 50 / 25 = 2.
  EXPECT_EQ(stones, 2);
}

TEST_F(Generators, ARandomPositionKeepsXAndYAndMovesZWithinOne) {
  // The z is random, so one try could pass by luck; fifty make that unlikely.
  for (int i = 0; i < 50; ++i) {
    GameObject& rock = world.createObject("rock");
    rock.transform().setPosition({4, 2, 9});
    rock.addComponent<randomPosition>();
    // Read without a step in between: the component moves its object as soon as it is added.
    const Vec3 p = rock.transform().position();
    EXPECT_EQ(p.x, 4.0f);
    EXPECT_EQ(p.y, 2.0f);
    // The old z of 9 is dropped, not shifted: the new one lies within 1 of zero.
    EXPECT_LE(std::abs(p.z), 1.0f);
  }
}

TEST_F(Generators, ShowMeOnTouchIsSeenOnlyWhileSomethingIsInside) {
  world.addSystem(std::make_unique<PhysicsWorld>());
  GameObject& hint = world.createObject("hint");
  auto& zone = hint.addComponent<SphereCollider>();
  zone.radius = 0.5f;
  zone.isTrigger = true;
  auto& look = hint.addComponent<MeshRenderer>();
  hint.addComponent<showMeOnTouch>();
  GameObject& visitor = world.createObject("visitor");
  visitor.transform().setPosition({3, 0, 0});
  visitor.addComponent<SphereCollider>().radius = 0.1f;
  // The visitor brings the body; the hint has only its trigger.
  visitor.addComponent<Rigidbody>().setKinematic(true);
  step(2);
  // At 0.2 the visitor's centre is well inside the zone's radius of 0.5; at 3 it is far outside.
  visitor.transform().setPosition({0.2f, 0, 0});
  step(2);
  EXPECT_TRUE(look.enabled());
  visitor.transform().setPosition({3, 0, 0});
  step(2);
  EXPECT_FALSE(look.enabled());
}

}  // namespace
}  // namespace rc::test
