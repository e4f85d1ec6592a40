// The world themes in the game scene: the catalogue's shape, every theme dressing a headless game
// with its scenery off the track, the theme read again at every load, and the showcase dioramas.

#include <algorithm>
#include <set>
#include <tuple>

#include "game/scenery/destroyMeOnPath.h"
#include "game/track/TrackPathHolder.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "scenario/GameSceneFixture.h"
#include "scenes/ThemeTable.h"
#include "scenes/WorldCatalogue.h"
#include "shared/ProgressRules.h"
#include "skins/SkinHandler.h"

namespace rc::test {
namespace {

TEST(WorldCatalogue, TenThemesAfterTheGroundOnlySkinWithEveryRarityAndNoTwoAlike) {
  const std::vector<WorldSkin> skins = worldSkinCatalogue();
  ASSERT_GE(skins.size(), 11u);
  // The saves and the cloud service accept exactly the skin ids the catalogue holds.
  EXPECT_EQ(skins.back().id, shared::kLastSkinId);
  std::set<int> rarities;
  for (std::size_t i = 0; i < skins.size(); ++i) {
    const WorldSkin& s = skins[i];
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.id, static_cast<int>(i));
    EXPECT_TRUE(s.ground.isValid());
    if (s.id == 0) continue;
    rarities.insert(s.rarity);
    for (const Template* part :
         {&s.train, &s.vagon, &s.vagon2, &s.koleje, &s.prazce, &s.background, &s.shopPrefab}) {
      EXPECT_TRUE(part->isValid());
    }
    EXPECT_FALSE(s.name.empty());
    EXPECT_FALSE(s.tagline.empty());
    EXPECT_GE(s.objects.size(), 3u);
    EXPECT_LE(s.objects.size(), 6u);
    const auto rows = std::count_if(s.objects.begin(), s.objects.end(),
                                    [](const EnvironmentObject& r) { return !r.nahodnaPozice; });
    const auto wet = std::count_if(s.objects.begin(), s.objects.end(),
                                   [](const EnvironmentObject& r) { return r.inWater; });
    EXPECT_GE(rows, 1);
    EXPECT_GE(wet, 1);
    EXPECT_LT(wet, static_cast<long>(s.objects.size()));
    EXPECT_EQ(s.hasLightSkin, !s.lightSkins.empty());
  }
  EXPECT_EQ(rarities, (std::set<int>{0, 1, 2, 3}));
  // No theme is a recolour of another: each has its own locomotive build, backdrop or scenery.
  std::set<std::tuple<int, int, int, int, std::set<int>>> looks;
  for (const ThemeRecipe& r : themeRecipes()) {
    std::set<int> props;
    for (const PropRule& p : r.props) props.insert(static_cast<int>(p.prop));
    looks.insert({static_cast<int>(r.loco.body), static_cast<int>(r.loco.chimney),
                  static_cast<int>(r.loco.nose), static_cast<int>(r.backdrop), props});
  }
  EXPECT_EQ(looks.size(), themeRecipes().size());
}

TEST(WorldCatalogue, EveryShowcaseIsADioramaWithItsTrain) {
  World world;
  for (const WorldSkin& skin : worldSkinCatalogue()) {
    if (skin.id == 0) continue;
    SCOPED_TRACE(skin.name);
    GameObject* model = world.instantiate(skin.shopPrefab, {0, 0, 0}, kIdentityRotation);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->transform().find("locomotive"), nullptr);
    int drawn = 0;
    // The box starts inside out so that the first mesh replaces both ends. With no mesh at all the
    // sizes would be negative and pass the upper limits, which is why the drawn count is checked
    // too.
    Vec3 low{1e9f}, high{-1e9f};
    for (MeshRenderer* r : model->getComponentsInChildren<MeshRenderer>()) {
      ASSERT_TRUE(r->mesh && !r->mesh->vertices().empty());
      ++drawn;
      const Mat4 toWorld = r->transform().localToWorldMatrix();
      low = glm::min(low, Vec3(toWorld * Vec4(r->mesh->boundsMin(), 1)));
      high = glm::max(high, Vec3(toWorld * Vec4(r->mesh->boundsMax(), 1)));
    }
    EXPECT_GE(drawn, 6);  // plinth, engine, two wagons, scenery
    EXPECT_LE(high.x - low.x, 2.0f);
    EXPECT_LE(high.z - low.z, 1.3f);
    world.destroyImmediate(*model);
  }
}

// A benchmark or a tool adds the catalogue to a world that already runs, where a new component
// wakes at once: the handler still checks the whole catalogue, not an empty one.
TEST(WorldCatalogue, AddedToARunningWorldItIsCheckedWhole) {
  World world;
  world.advance(World::kFixedStep);
  // The capture opens before the catalogue is added, as the warnings it counts would be logged
  // during that call.
  log::Capture capture;
  addSkinCatalogue(world);
  EXPECT_EQ(capture.warnings(), 0);
  ASSERT_NE(SkinHandler::inst(), nullptr);
  EXPECT_EQ(SkinHandler::inst()->skins.size(), worldSkinCatalogue().size());
  ASSERT_NE(SkinHandler::activeSkin(), nullptr);
  EXPECT_EQ(SkinHandler::activeSkin()->id, 1);
}

class ThemedGame : public GameSceneTest {
 protected:
  // Runs even after a failed assertion, so a theme shown by one test does not carry over to the
  // next.
  void TearDown() override {
    SkinHandler::showRunSkin(std::nullopt);
    GameSceneTest::TearDown();
  }
  // Looked up at each call, because a reload of the scene would leave a kept reference pointing at
  // the old objects.
  const Camera& camera() { return *world().find("Main Camera")->getComponent<Camera>(); }
  const Light& sun() { return *world().find("Directional Light")->getComponent<Light>(); }
};

// The scenery objects that stayed, and the nearest any of them stands to the track's line.
float nearestSceneryToTrack(World& world, int& standing) {
  std::vector<Vec2> line;
  for (const auto& piece : world.find("Paths")->children()) {
    const auto* path = piece->transform().find("Path")->gameObject().getComponent<TrackPathHolder>();
    for (float d = 0; d <= path->length(); d += 0.02f) {
      const Vec3 p = path->pointAtDistance(d, EndOfPath::Stop);
      line.emplace_back(p.x, p.z);
    }
  }
  float nearest = 1e9f;
  standing = 0;
  for (GameObject* o : world.findWithTag("environmentObject")) {
    const auto* tidy = o->getComponent<destroyMeOnPath>();
    if (!tidy || tidy->mazuSe()) continue;
    ++standing;
    const Vec3 p = o->transform().position();
    for (const Vec2& q : line) nearest = std::min(nearest, glm::distance(Vec2(p.x, p.z), q));
  }
  return nearest;
}

TEST_F(ThemedGame, EveryThemeDressesTheGameAndKeepsItsSceneryOffTheTrack) {
  for (const WorldSkin& skin : worldSkinCatalogue()) {
    if (skin.id == 0) continue;
    SCOPED_TRACE(skin.name);
    // The theme has to be chosen before the world starts, since the scene is dressed from the
    // active one.
    SkinHandler::showRunSkin(skin.id);
    startWorld();
    step(30);
    ASSERT_EQ(SkinHandler::activeSkin()->id, skin.id);
    EXPECT_EQ(camera().backgroundColor, skin.sky.colour);
    const Vec3 light = sun().color;
    // The sun may have the theme's default colour or one of its light skins, so a match with
    // either is accepted.
    const bool known =
        light == Vec3(skin.defaultLight) ||
        std::any_of(skin.lightSkins.begin(), skin.lightSkins.end(), [&](Vec4 c) { return Vec3(c) == light; });
    EXPECT_TRUE(known);
    const Transform* look = world().find("Train")->transform().find("look");
    // A second child would be another model left beside the theme's own.
    ASSERT_EQ(look->childCount(), 1);
    EXPECT_EQ(look->child(0)->gameObject().name(), "locomotive");
    int standing = 0;
    const float nearest = nearestSceneryToTrack(world(), standing);
    EXPECT_GT(standing, 10);
    // Clear of the sleepers' bed (0.17 each side of the line).
    EXPECT_GT(nearest, 0.2f);
  }
}

TEST_F(ThemedGame, TheGameSceneReadsTheActiveThemeAtEveryLoad) {
  const auto skins = worldSkinCatalogue();
  // Three different ids in turn: a scene that kept the theme of the load before would show that
  // theme's sky.
  for (int id : {5, 2, 1}) {
    progress().activeSkinId = id;
    world().loadScene(world().activeScene());
    step();
    EXPECT_EQ(camera().backgroundColor, skins[static_cast<std::size_t>(id)].sky.colour) << id;
  }
}

}  // namespace
}  // namespace rc::test
