// The scenery spawner and its tidy-up: how many objects each rule places and where, who stays when
// objects overlap the track, water or each other, and the 0.15 s they stay hidden.

#include <algorithm>

#include "game/scenery/EnvironmentSpawner.h"
#include "game/scenery/destroyMeOnPath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "skins/SkinWorld.h"  // tests/skins

namespace rc::test {
namespace {

// A scenery object as the themes make them: tagged, a trigger ball, a kinematic body, a renderer.
Template sceneryObject(const char* name, float radius = 0.1f) {
  // The radius is captured by value because the lambda outlives this call: the template runs it
  // later, on the root of each object made from it.
  return {name, [radius](GameObject& root) {
            root.setTag("environmentObject");
            root.addComponent<MeshRenderer>();
            auto& zone = root.addComponent<SphereCollider>();
            zone.radius = radius;
            zone.isTrigger = true;
            root.addComponent<Rigidbody>().setKinematic(true);
          }};
}

class Spawner : public SkinWorld {
 protected:
  // Tests that loop over cases call TearDown and SetUp by hand, so the physics system is added
  // here, where every new world gets one. Without it no overlap would be found.
  void SetUp() override {
    SkinWorld::SetUp();
    world().addSystem(std::make_unique<PhysicsWorld>());
  }
  /// A theme with `rules` as the active one.
  void theme(std::vector<EnvironmentObject> rules) {
    // The catalogue holds just this one skin, so there is no other whose rules could be picked.
    WorldSkin skin = skinWithParts(1);
    skin.objects = std::move(rules);
    catalogue({skin});
  }
  /// A ground with its spawner at `at`; returns the spawner's object after its first frame.
  GameObject& spawnAt(Vec3 at = {0, 0, 0}) {
    // The spawner hangs under the ground and takes its place from it. The step at the end is the
    // frame in which it places its objects, so theme() has to be called before this method.
    GameObject& ground = world().createObject("ground");
    ground.transform().setPosition(at);
    GameObject& spawner = ground.addChild("spawner");
    spawner.addComponent<EnvironmentSpawner>();
    step();
    return spawner;
  }
  static std::vector<GameObject*> placed(const GameObject& spawner, const std::string& name = "") {
    std::vector<GameObject*> out;
    for (const auto& c : spawner.children()) {
      // Destroyed children can still be in the list, so they are left out here. When the name is
      // empty the second test lets every remaining child through.
      if (!c->isDestroyed() && (name.empty() || c->name() == name)) out.push_back(c.get());
    }
    return out;
  }
  /// A zone of `tag` with no body, as the track's, the ponds' and the dry band's are.
  GameObject& zone(const char* tag, Vec3 at, float radius) {
    // The tag serves as the object's name too. The Rigidbody of the pair is on the scenery object
    // that object() makes.
    GameObject& z = world().createObject(tag);
    z.setTag(tag);
    z.transform().setPosition(at);
    auto& ball = z.addComponent<SphereCollider>();
    ball.radius = radius;
    ball.isTrigger = true;
    return z;
  }
  /// One scenery object placed at `at` with its tidy-up set by `set`.
  template <class Set>
  GameObject& object(const char* name, Vec3 at, Set set) {
    GameObject* o = instantiate(sceneryObject(name), at, kIdentityRotation);
    auto& tidy = o->addComponent<destroyMeOnPath>();
    // This is set before the caller's function runs, so a test could still switch it back on. Both
    // happen before the first step, so the tidy-up starts with its final values.
    tidy.rotace = false;
    set(tidy);
    return *o;
  }
};

// A fraction above one is treated differently by the two placements: 2.5 scattered gives 3, while
// 2.5 in rows gives 2. In the last case, even if each of the six slots opened a new row, z would
// move by only 5 x 0.5 = 2.5, far less than the band of 10. Skipped slots still count towards the
// number, so nothing is left.
TEST_F(Spawner, CountsAreWholeNumbersOrChancesAndRowsTakeTheWholePart) {
  const struct {
    const char* name;
    EnvironmentObject rule;
    std::size_t placed;
  } cases[] = {
      {"one is one, not a chance", {.objectTemplate = sceneryObject("o"), .number = 1}, 1},
      {"2.5 scattered is three", {.objectTemplate = sceneryObject("o"), .number = 2.5f}, 3},
      {"2.5 in rows is two",
       {.objectTemplate = sceneryObject("o"), .number = 2.5f, .nahodnaPozice = false},
       2},
      {"a band wider than every row leaves none",
       {.objectTemplate = sceneryObject("o"),
        .number = 6,
        .nahodnaPozice = false,
        .rozestupyZ = 0.5f,
        .ochranyPasZ = 10},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is already set up when the body starts, so tearing down first keeps the calls
    // paired and gives each case a world without the objects of the one before.
    TearDown();
    SetUp();
    theme({c.rule});
    EXPECT_EQ(placed(spawnAt()).size(), c.placed);
  }
}

TEST_F(Spawner, AQuarterChanceDressesAboutAQuarterOfTheGrounds) {
  theme({{.objectTemplate = sceneryObject("rare"), .number = 0.25f}});
  int dressed = 0;
  constexpr int kGrounds = 400;
  // The comparison adds 1 for a ground with exactly one object. At 10 apart the grounds are too
  // far from each other for their objects to touch, as scattering reaches at most 2.8 to either
  // side in x.
  for (int i = 0; i < kGrounds; ++i) dressed += placed(spawnAt({10.0f * i, 0, 0})).size() == 1;
  // 100 expected, sd 8.7.
  EXPECT_NEAR(dressed, 100, 35);
}

TEST_F(Spawner, ScatteredObjectsLandAroundTheSpawnerAndRowsFillTheirGrid) {
  theme({{.objectTemplate = sceneryObject("scattered"), .number = 40, .positionY = 0.5f},
         {.objectTemplate = sceneryObject("row"),
          .number = 7,
          .nahodnaPozice = false,
          .rozestupyX = 1,
          .rozestupyZ = 2,
          .sirkaX = 1.5f,
          .posunX = -1,
          .posunZ = -3,
          .ochranyPasZ = 2}});
  // A spawner away from the origin shows that positions are relative to it: a positionY of 0.5 on
  // a spawner at height 1 must give 1.5.
  GameObject& spawner = spawnAt({10, 1, 20});
  for (GameObject* o : placed(spawner, "scattered")) {
    const Vec3 p = o->transform().position();
    EXPECT_LE(std::abs(p.x - 10), 2.8f);
    EXPECT_LE(std::abs(p.z - 20), 5.0f);
    EXPECT_FLOAT_EQ(p.y, 1.5f);
  }
  // Worked by hand: x runs -1, 0, 1 and a row is full at 1.5; rows at z -3, -1 (in the band: skipped
  // but counted) and 1 (in the band, skipped) ... so the seven positions are
  // (-1,-3) (0,-3) (1,-3) (-1,-1)x (0,-1)x (1,-1)x (-1,1)x.
  std::vector<Vec2> rows;
  for (GameObject* o : placed(spawner, "row")) {
    rows.emplace_back(o->transform().position().x - 10, o->transform().position().z - 20);
  }
  // Exact comparison works because all these coordinates are small whole numbers, which floats
  // hold exactly. The order in which the slots are filled is checked as well.
  EXPECT_EQ(rows, (std::vector<Vec2>{{-1, -3}, {0, -3}, {1, -3}}));
}

TEST_F(Spawner, LaterRulesTakeHigherPrecedenceAndRowObjectsKeepTheirOwn) {
  // A scattered object's precedence is its rule's index plus 2: index 0 gives 2 and index 2 gives
  // 4. The row rule between them uses up the 3, but its object keeps priority 0 and carries
  // prioInLineGenerator in priorityInLine instead.
  theme({{.objectTemplate = sceneryObject("first"), .number = 1},
         {.objectTemplate = sceneryObject("rows"),
          .number = 1,
          .nahodnaPozice = false,
          .posunZ = 3,
          .prioInLineGenerator = 4,
          .immortal = true,
          .killOther = true},
         {.objectTemplate = sceneryObject("third"), .number = 1}});
  GameObject& spawner = spawnAt();
  const auto tidy = [&](const char* name) {
    return placed(spawner, name).at(0)->getComponent<destroyMeOnPath>();
  };
  EXPECT_EQ(tidy("first")->priority, 2);
  EXPECT_EQ(tidy("third")->priority, 4);
  EXPECT_EQ(tidy("rows")->priority, 0);
  EXPECT_EQ(tidy("rows")->priorityInLine, 4);
  EXPECT_TRUE(tidy("rows")->immortal);
  EXPECT_TRUE(tidy("rows")->killOther);
}

// A step is 0.02 s, so the checks at 0.12 s and 0.16 s lie on either side of the 0.15 s limit.
TEST_F(Spawner, PlacedObjectsStayHiddenForTheirFirstFifteenHundredthsOfASecond) {
  GameObject& tree = object("tree", {0, 0, 0}, [](destroyMeOnPath&) {});
  auto* look = tree.getComponent<MeshRenderer>();
  step();  // its start, in the first frame
  EXPECT_FALSE(look->enabled());
  step(6);  // 0.12 s later
  EXPECT_FALSE(look->enabled());
  step(2);  // 0.16 s later
  EXPECT_TRUE(look->enabled());
}

TEST_F(Spawner, ObjectsOnTheTrackOrInTheWrongWaterGoAndTheRestStay) {
  const struct {
    const char* name;
    const char* zoneTag;
    bool inWater;
    bool immortal;
    bool stays;
  } cases[] = {
      {"a tree on the track", "railCollider", false, false, false},
      {"an immortal post on the track", "railCollider", false, true, true},
      {"a tree in a pond", "water", false, false, false},
      {"a lily in a pond", "water", true, false, true},
      {"a lily on dry ground", "notWater", true, false, false},
      {"a tree on dry ground", "notWater", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The object's ball of radius 0.1 sits 0.1 from the centre, so it lies wholly inside this zone
    // of 0.3 and contact is certain.
    zone(c.zoneTag, {0, 0, 0}, 0.3f);
    // A handle is kept instead of a reference, because the object may be gone after the steps and
    // only a handle can be asked about that.
    const Handle<GameObject> o = object("thing", {0.1f, 0, 0}, [&](destroyMeOnPath& t) {
                                   t.inWater = c.inWater;
                                   t.immortal = c.immortal;
                                 }).handle();
    step(3);
    EXPECT_EQ(o.isValid(), c.stays);
  }
}

// A scattered object goes when the other's priority is at least its own, so 2 against 3 loses one
// and 3 against 3 loses both. Between two row objects, both with priority 0, priorityInLine
// decides and only a strictly higher one wins, so 2 against 2 keeps both.
TEST_F(Spawner, OfTwoOverlappingObjectsThePrecedenceRuleDecides) {
  const struct {
    const char* name;
    int priorityA, inLineA, priorityB, inLineB;
    bool aStays, bStays;
  } cases[] = {
      {"the later rule wins", 2, 0, 3, 0, false, true},
      {"two of one rule both go", 3, 0, 3, 0, false, false},
      {"a scattered object beats a row object", 2, 0, 0, 1, true, false},
      {"the higher row wins", 0, 1, 0, 2, false, true},
      {"equal rows both stay", 0, 2, 0, 2, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const Handle<GameObject> a = object("a", {0, 0, 0}, [&](destroyMeOnPath& t) {
                                   t.priority = c.priorityA;
                                   t.priorityInLine = c.inLineA;
                                 }).handle();
    // Two balls of radius 0.1 whose centres are 0.05 apart overlap deeply, so each case depends on
    // the precedence values alone.
    const Handle<GameObject> b = object("b", {0.05f, 0, 0}, [&](destroyMeOnPath& t) {
                                   t.priority = c.priorityB;
                                   t.priorityInLine = c.inLineB;
                                 }).handle();
    step(3);
    EXPECT_EQ(a.isValid(), c.aStays);
    EXPECT_EQ(b.isValid(), c.bStays);
  }
}

// Being immortal keeps the killer from going because of the track it overlaps, but gives no
// protection from the precedence rule. The track zone has no tidy-up of its own, so it would only
// go if the killer took it for scenery.
TEST_F(Spawner, AKillerRowObjectRemovesTheSceneryThatTouchesItButNeverTheTrack) {
  const Handle<GameObject> killer = object("killer", {0, 0, 0}, [](destroyMeOnPath& t) {
                                      t.priorityInLine = 1;
                                      t.killOther = true;
                                      t.immortal = true;
                                    }).handle();
  const Handle<GameObject> tree =
      object("tree", {0.05f, 0, 0}, [](destroyMeOnPath& t) { t.priority = 0; }).handle();
  const Handle<GameObject> track = zone("railCollider", {0, 0, 0.05f}, 0.3f).handle();
  step(3);
  EXPECT_FALSE(tree.isValid());
  // It goes by the precedence rule itself (the tree's 0 is at least its 0), and the track stays.
  EXPECT_FALSE(killer.isValid());
  EXPECT_TRUE(track.isValid());
}

// The first spawner runs before any theme() call, the second with a skin whose rule list is empty.
// Both share one world, and only the children of the newer spawner are looked at the second time.
TEST_F(Spawner, NoThemeOrAThemeWithoutRulesPlacesNothing) {
  EXPECT_TRUE(placed(spawnAt()).empty());
  theme({});
  EXPECT_TRUE(placed(spawnAt()).empty());
}

}  // namespace
}  // namespace rc::test
