// The skin catalogue: which theme is active, how the world pieces take their parts, the light, and
// what a broken catalogue entry falls back to.

#include <array>
#include <map>

#include "SkinWorld.h"
#include "platform/log/Log.h"
#include "platform/render/Light.h"
#include "platform/ui/Animator.h"
#include "skins/SetSkinLight.h"
#include "skins/lootboxSkinSetLight.h"
#include "skins/setSkin.h"

namespace rc::test {
namespace {

using SkinCatalogue = SkinWorld;

// Builds small catalogues of themes and checks what the game shows from them. SkinHandler picks
// the active theme from the saved id or a run's override; setSkin pieces place parts of a theme in
// the scene, and SetSkinLight colours the sun. Both act in their first frame, so a test sets up
// catalogue and progress, creates the object, steps, and then looks. Part names carry kind and
// theme id, as in "train 1", so a placed object tells where it came from.
TEST_F(SkinCatalogue, TheActiveSkinIsTheFirstEntryInCatalogueOrderWithTheStoresId) {
  catalogue({skinWithParts(2), skinWithParts(1, "a"), skinWithParts(3), skinWithParts(1, "b")});
  const struct {
    int activeSkinId;
    const char* name;
  } cases[] = {{1, "skin 1a"}, {3, "skin 3"}, {2, "skin 2"}};
  for (const auto& c : cases) {
    progress().activeSkinId = c.activeSkinId;
    ASSERT_NE(SkinHandler::activeSkin(), nullptr);
    EXPECT_EQ(SkinHandler::activeSkin()->name, c.name);
  }
  EXPECT_EQ(SkinHandler::inst()->najdiSkin(1)->name, "skin 1a");
}

TEST_F(SkinCatalogue, AnIdTheCatalogueLacksShowsTheStarterThemeLogsOnceAndKeepsTheSave) {
  catalogue({skinWithParts(0), skinWithParts(1), skinWithParts(2)});
  progress().activeSkinId = 42;
  log::Capture capture;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SkinHandler::activeSkin()->id, 1);
  // Five lookups fall back, but only one warning is logged, so a lookup in every frame would not
  // flood the log.
  EXPECT_EQ(capture.count("Skin 42 is not in the catalogue"), 1);
  EXPECT_EQ(progress().activeSkinId, 42);
  // The fallback is for display only: neither the stored id nor the save file is touched, so the
  // player's choice is kept.
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "save.hi"));
  // Without a starter theme there is nothing sensible to show.
  SkinHandler::inst()->skins = {skinWithParts(2)};
  // With neither id 42 nor id 1 in the list the result is null, which callers have to expect.
  EXPECT_EQ(SkinHandler::activeSkin(), nullptr);
}

TEST_F(SkinCatalogue, TheRunSkinWinsOverTheStoreWithoutChangingIt) {
  catalogue({skinWithParts(1), skinWithParts(4)});
  progress().activeSkinId = 1;
  SkinHandler::showRunSkin(4);
  EXPECT_EQ(SkinHandler::activeSkin()->id, 4);
  EXPECT_EQ(progress().activeSkinId, 1);
  // The override holds until it is cleared with nullopt; only then does the stored id count again.
  SkinHandler::showRunSkin(std::nullopt);
  EXPECT_EQ(SkinHandler::activeSkin()->id, 1);
}

TEST_F(SkinCatalogue, ASecondCatalogueInALaterSceneRemovesItself) {
  SkinHandler& first = catalogue({skinWithParts(1)});
  catalogue({skinWithParts(1, "later")});
  // The second catalogue is gone after this frame, and the first one keeps its place and its
  // themes.
  step();
  EXPECT_EQ(SkinHandler::inst(), &first);
  EXPECT_EQ(SkinHandler::activeSkin()->name, "skin 1");
}

// A piece of `type` under a parent, after its first frame: the names of the objects placed.
struct Placed {
  std::vector<std::string> underPiece;
  // Siblings of the piece: the koleje and prazce parts land here, while train, vagon2 and ground
  // parts go under the piece itself.
  std::vector<std::string> besidePiece;
  std::vector<std::string> underBg;
};

class SetSkinPieces : public SkinWorld {
 protected:
  // Puts `pieces` setSkin components of one type on a single object, runs a frame and records the
  // names found in the three places. It then removes everything placed, backdrops included, so
  // that the next call in the same test starts from an empty scene.
  Placed place(const std::string& type, int pieces = 1) {
    GameObject& parent = world().createObject("parent");
    GameObject& piece = parent.addChild("piece");
    for (int i = 0; i < pieces; ++i) piece.addComponent<setSkin>().type = type;
    step();
    Placed placed;
    for (const auto& c : piece.children()) placed.underPiece.push_back(c->name());
    for (const auto& c : parent.children()) {
      if (c.get() != &piece) placed.besidePiece.push_back(c->name());
    }
    for (const auto& c : bg_->children()) placed.underBg.push_back(c->name());
    destroy(parent);
    // The loop relies on destroy() leaving the child list as it is until the step below.
    for (const auto& c : bg_->children()) destroy(*c);
    step();
    return placed;
  }
  void SetUp() override {
    SkinWorld::SetUp();
    // Backdrops are placed under the object of this name, so it must exist before a background
    // piece has its first frame.
    bg_ = &world().createObject("BG");
  }
  GameObject* bg_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(SetSkinPieces, EachTypeTakesItsPartOfTheActiveSkinAndVisualTakesSkinZerosGround) {
  catalogue({skinWithParts(0), skinWithParts(1)});
  progress().activeSkinId = 1;
  log::Capture capture;
  EXPECT_EQ(place("train").underPiece, Names{"train 1"});
  EXPECT_EQ(place("vagon2").underPiece, Names{"vagon2 1"});
  EXPECT_EQ(place("koleje").besidePiece, Names{"koleje 1"});
  EXPECT_EQ(place("prazce").besidePiece, Names{"prazce 1"});
  EXPECT_EQ(place("ground").underPiece, Names{"ground 1"});
  // Theme 1 is active, yet "visual" takes the ground of theme 0, which is why the catalogue needs
  // that entry.
  EXPECT_EQ(place("visual").underPiece, Names{"ground 0"});
  EXPECT_TRUE(capture.contains("ground skin set"));
  EXPECT_EQ(place("background").underBg, Names{"background 1"});
  // Types are compared exactly.
  const Placed other = place("Train");
  EXPECT_TRUE(other.underPiece.empty() && other.besidePiece.empty() && other.underBg.empty());
}

TEST_F(SetSkinPieces, TwoGroundPiecesOnOneObjectPlaceOneGroundAndAThemeWithoutBackdropPlacesNone) {
  WorldSkin bare = skinWithParts(1);
  bare.background = {};
  catalogue({bare});
  // Both components sit on the same object, and the second must see that the ground is already
  // there.
  EXPECT_EQ(place("ground", 2).underPiece, Names{"ground 1"});
  EXPECT_TRUE(place("background").underBg.empty());
}

// The light colours a fresh sun takes before its first frame, `loads` times over, with their counts.
std::map<std::array<float, 3>, int> lightsOverLoads(World& world, int loads) {
  // Keyed by an array because std::map needs an ordering. The floats are compared exactly, so a
  // blend of two colours would show up as an extra key.
  std::map<std::array<float, 3>, int> seen;
  for (int i = 0; i < loads; ++i) {
    GameObject& sun = world.createObject("Directional Light");
    Light& light = sun.addComponent<Light>();
    sun.addComponent<SetSkinLight>();
    world.advance(World::kFixedStep);
    ++seen[{light.color.r, light.color.g, light.color.b}];
    destroy(sun);
  }
  return seen;
}

TEST_F(SkinCatalogue, OverManyLoadsHalfTheLightsAreTheDefaultAndTheRestSpreadOverTheLightSkins) {
  WorldSkin skin = skinWithParts(1);
  skin.defaultLight = {1.0f, 1.0f, 1.0f, 1.0f};
  skin.hasLightSkin = true;
  skin.lightSkins = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  catalogue({skin});
  // A coloured light has a chance of 1/2 × 1/3 = 1/6, or 500 of 3000 loads. Four standard
  // deviations are about 110 for the default and 82 for a colour, hence the tolerances below;
  // fewer loads would need wider ones relative to the counts.
  constexpr int kLoads = 3000;
  auto seen = lightsOverLoads(world(), kLoads);
  ASSERT_EQ(seen.size(), 4u);
  // Binomial spreads: 1500 ± 4 sd (sd 27), 500 ± 4 sd (sd 20).
  const std::array<float, 3> white{1, 1, 1};
  EXPECT_NEAR(seen[white], 1500, 110);
  for (const std::array<float, 3> c : {std::array<float, 3>{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})
    EXPECT_NEAR(seen[c], 500, 85);
}

TEST_F(SkinCatalogue, AThemeWithoutLightSkinsAlwaysShowsItsOwnLightAndAnAnimatedOneStartsItsAnimator) {
  WorldSkin skin = skinWithParts(1);
  skin.defaultLight = {0.2f, 0.4f, 0.6f, 1.0f};
  skin.lightAnimator = true;
  catalogue({skin});
  const auto seen = lightsOverLoads(world(), 50);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen.begin()->first, (std::array<float, 3>{0.2f, 0.4f, 0.6f}));
  GameObject& sun = world().createObject("sun");
  sun.addComponent<Light>();
  Animator& animator = sun.addComponent<Animator>();
  // Switched off first, so that finding it enabled after the step shows SetSkinLight did it.
  animator.setEnabled(false);
  sun.addComponent<SetSkinLight>();
  step();
  EXPECT_TRUE(animator.enabled());
}

TEST_F(SkinCatalogue, TheLootboxLightTakesTheWonThemeAndGoesBackToWarmWhite) {
  GameObject& lamp = world().createObject("lamp");
  Light& light = lamp.addComponent<Light>();
  auto& lootboxLight = lamp.addComponent<lootboxSkinSetLight>();
  WorldSkin won = skinWithParts(3);
  won.defaultLight = {0.1f, 0.2f, 0.3f, 1.0f};
  lootboxLight.setLightBySkin(&won);
  EXPECT_EQ(light.color, Vec3(0.1f, 0.2f, 0.3f));
  // Null leaves the colour of the last theme in place; only setDefaultLight() brings the warm
  // white back.
  lootboxLight.setLightBySkin(nullptr);
  EXPECT_EQ(light.color, Vec3(0.1f, 0.2f, 0.3f));
  lootboxLight.setDefaultLight();
  // Light components run from 0 to 1, so they are scaled to compare with 255, 244, 214. The
  // tolerance covers float rounding.
  EXPECT_NEAR(light.color.r * 255.0f, 255.0f, 0.01f);
  EXPECT_NEAR(light.color.g * 255.0f, 244.0f, 0.01f);
  EXPECT_NEAR(light.color.b * 255.0f, 214.0f, 0.01f);
}

TEST_F(SkinCatalogue, BrokenEntriesWarnAndFallBackToTheStartersPartsWithoutEmptyRulesOrLights) {
  WorldSkin broken = skinWithParts(5);
  broken.train = {};
  broken.ground = {};
  broken.hasLightSkin = true;
  broken.objects = {
      {.objectTemplate = named("tree"), .number = 3},
      {.objectTemplate = named("none"), .number = 0},
      {.objectTemplate = named("backwards"), .number = 4, .nahodnaPozice = false, .rozestupyX = -1},
      {.number = 2},
  };
  // Opened before the catalogue is built, since the entries are checked and mended during that
  // set-up.
  log::Capture capture;
  catalogue({skinWithParts(1), broken});
  const WorldSkin& mended = *SkinHandler::inst()->najdiSkin(5);
  EXPECT_EQ(mended.train.name, "train 1");
  EXPECT_EQ(mended.ground.name, "ground 1");
  // Only missing parts are borrowed from the starter; a part the entry does have stays its own.
  EXPECT_EQ(mended.koleje.name, "koleje 5");
  EXPECT_FALSE(mended.hasLightSkin);
  // Of the four rules only "tree" is left: the others have a count of 0, a spacing of -1 and no
  // template.
  ASSERT_EQ(mended.objects.size(), 1u);
  EXPECT_EQ(mended.objects[0].objectTemplate.name, "tree");
  for (const char* warning :
       {"has no train", "has no ground", "none listed", "count 0", "negative size", "no template"}) {
    EXPECT_TRUE(capture.contains(warning)) << warning;
  }
  // A light skin switched on without colours never reaches the light.
  progress().activeSkinId = 5;
  // The switch was turned off with the empty list, so all 20 loads show the theme's single default
  // colour.
  EXPECT_EQ(lightsOverLoads(world(), 20).size(), 1u);
}

}  // namespace
}  // namespace rc::test
