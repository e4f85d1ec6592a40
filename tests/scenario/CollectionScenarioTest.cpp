// The collection screen on the real COLLECTION scene: the row's order, browsing by arrows, drags
// and keys, the owned count, selecting, and a round trip through every screen of the game.

#include <string>
#include <vector>

#include "SkinScreensFixture.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/SaveSystem.h"
#include "scenes/CollectionScene.h"
#include "skins/LootboxHandler.h"
#include "skins/LootboxUI.h"
#include "skins/idSkinu.h"
#include "skins/skinChanger2.h"

namespace rc::test {
namespace {

// Each test puts a catalogue and a progress in place, loads the scene and then reads the row back
// from the children of WorldHandler. Model order, the index in view, the name shown and the owned
// count all depend on one another, so the tests check them together. The helpers look objects up
// afresh on each call, which keeps them valid after another scene has been loaded.
class CollectionTest : public SkinScreensTest {
 protected:
  // Catalogue, owned list and active id are set before the scene loads, so its first frame already
  // works from them. A test may call this again to get a new screen with other data.
  void enterCollection(std::initializer_list<ThemeRow> catalogue, std::initializer_list<int> owned, int active) {
    useCatalogue(catalogue);
    own(owned);
    progress().activeSkinId = active;
    enterScene(SceneIndexes::COLLECTION);
    step();
  }
  skinChanger2& screen() { return *world().findObjectOfType<skinChanger2>(); }
  // Child order is row order: index i here is the model that aktivniChild == i brings into view.
  // Every child must carry an idSkinu, since it is read without a check.
  std::vector<int> rowIds() {
    std::vector<int> ids;
    for (const auto& child : findObject("WorldHandler")->children()) ids.push_back(child->getComponent<idSkinu>()->id);
    return ids;
  }
  std::string text(const char* name) { return findObject(name)->getComponent<Text>()->text; }
  /// A drag of the pointer from x0 to x1 pixels, across the middle of the screen.
  void drag(float x0, float x1) {
    // The press gets a frame of its own; the move and the release share the next one.
    Input::pointerDown({x0, 960});
    step();
    Input::pointerMove({x1, 960});
    Input::pointerUp({x1, 960});
    step();
  }
};

// Each pair is a theme id and its rarity, from 0 (Common) to 3 (Legendary). Sorted by rarity alone
// the ids run 0, 1, 4, 3, 2, 5, so a row left in catalogue order would be noticed.
constexpr std::initializer_list<ThemeRow> kSix = {{0, 0}, {1, 0}, {2, 2}, {3, 1}, {4, 0}, {5, 3}};

TEST_F(CollectionTest, OwnedThemesComeFirstByRarityInTheirOrderThenTheRestByRarity) {
  // Acquired 2 (Epic) before 4 (Common): 4 comes first; unowned in catalogue order by rarity.
  enterCollection(kSix, {1, 2, 4}, 2);
  // Owned: 1 and 4 are Common, 2 is Epic. Not owned: 0 is Common, 3 Rare, 5 Legendary. Theme 2
  // therefore stands at index 2.
  EXPECT_EQ(rowIds(), (std::vector<int>{1, 4, 2, 0, 3, 5}));
  EXPECT_EQ(screen().aktivniChild, 2.0f) << "the theme in use is in view";
  EXPECT_EQ(screen().idZobrazeneho(), 2);
  // Models stand 5 units apart towards negative x, so the row moves by +5 for each index: 2 * 5 =
  // 10 brings the third model to the middle.
  EXPECT_NEAR(findObject("WorldHandler")->transform().position().x, 10.0f, 1e-5f);
  EXPECT_EQ(text("nazev"), "Theme 2");
  EXPECT_EQ(text("rarity"), "Epic");
}

TEST_F(CollectionTest, ANewPlayerSeesTheStarterFirstAndTheOwnedCountHoldsDuplicatesAndStrangers) {
  enterCollection(kSix, {1}, 1);
  EXPECT_EQ(rowIds().front(), 1);
  EXPECT_EQ(screen().aktivniChild, 0.0f);
  EXPECT_EQ(text("owned"), "Owned: 1/6");
  // A save with an id twice and an id the catalogue lacks.
  enterCollection(kSix, {1, 3, 3, 99}, 99);
  // The active id 99 has no model to show, so the view falls back to index 0.
  EXPECT_EQ(rowIds(), (std::vector<int>{1, 3, 0, 4, 2, 5})) << "each theme once; the stranger has no model";
  // The count is of entries in the save, not of distinct themes: 1, 3, 3 and 99 make four.
  EXPECT_EQ(text("owned"), "Owned: 4/6");
  EXPECT_EQ(screen().aktivniChild, 0.0f);
}

TEST_F(CollectionTest, AGroundOnlySkinStaysOutOfTheRowAndOutOfTheCount) {
  // Skin 0 has no showcase: were its slot kept empty, every later model would stand one slot off
  // from the name shown under it.
  enterCollection({{0, 0, false}, {1, 0}, {2, 1}, {3, 0}}, {1}, 1);
  // Theme 3 is Common and theme 2 Rare, so 3 comes first among those not owned.
  EXPECT_EQ(rowIds(), (std::vector<int>{1, 3, 2}));
  const auto& models = findObject("WorldHandler")->children();
  for (std::size_t i = 0; i < models.size(); ++i) {
    // Local positions are compared because the parent itself moves while browsing.
    const Vec3 at = models[i]->transform().localPosition();
    EXPECT_NEAR(at.x, -5.0f * static_cast<float>(i), 1e-5f) << "model " << i;
    EXPECT_NEAR(at.z, 5.0f * static_cast<float>(i), 1e-5f) << "model " << i;
  }
  // The catalogue has four rows, but the total leaves out skin 0, which could never be seen here.
  EXPECT_EQ(text("owned"), "Owned: 1/3");
  enterCollection({{0, 0, false}, {1, 0}, {2, 1}, {3, 0}}, {1, 2, 3}, 2);
  EXPECT_EQ(text("owned"), "Owned: 3/3") << "a full collection";
}

TEST_F(CollectionTest, TheArrowsStopAtTheEndsAndTheRowArrivesBriskly) {
  startWorldWithSound();
  enterCollection(kSix, {1}, 1);
  screen().prev();
  EXPECT_EQ(plays("transition"), 0) << "nothing before the first";
  screen().next();
  EXPECT_EQ(plays("transition"), 1);
  EXPECT_TRUE(screen().moving());
  // A step of 5 along x and 5 along z is sqrt(50) = 7.07 units long, so arriving within 13 frames
  // takes a speed of at least about 27 units per second.
  step(13);  // 0.26 s: one step of the row is 7.07 units
  EXPECT_FALSE(screen().moving());
  EXPECT_NEAR(findObject("WorldHandler")->transform().position().x, 5.0f, 1e-5f);
  // No frame passes between these calls, so the index must change at once and not wait for the
  // row. From index 1 only four of the ten presses can move, which makes five transition sounds
  // with the first one.
  for (int i = 0; i < 10; ++i) screen().next();
  EXPECT_EQ(screen().aktivniChild, 5.0f);
  EXPECT_EQ(plays("transition"), 5);
}

TEST_F(CollectionTest, ADragOfTwentyPixelsBrowsesAndNineteenDoesNot) {
  enterCollection(kSix, {1}, 1);
  // 500 to 481 is 19 pixels, one short of the threshold; 500 to 480 just reaches it. Dragging left
  // goes to the next theme, dragging right to the previous one.
  drag(500, 481);
  EXPECT_EQ(screen().aktivniChild, 0.0f);
  drag(500, 480);
  EXPECT_EQ(screen().aktivniChild, 1.0f);
  drag(480, 500);
  EXPECT_EQ(screen().aktivniChild, 0.0f);
  Input::keyDown("right");
  step();
  EXPECT_EQ(screen().aktivniChild, 1.0f);
  Input::keyUp("right");
  Input::keyDown("left");
  step();
  EXPECT_EQ(screen().aktivniChild, 0.0f);
}

TEST_F(CollectionTest, SelectingAnOwnedThemeWearsItAndAnUnownedOneDoesNothing) {
  startWorldWithSound();
  // The row is 1, 4 (owned), then 0, 3, 2, 5, so two steps forward cross from the owned themes to
  // the others.
  enterCollection(kSix, {1, 4}, 1);
  screen().next();  // theme 4, owned
  EXPECT_EQ(screen().buyButtonText->text, "SELECT");
  EXPECT_EQ(findObject("buyButton")->getComponent<Button>()->color, (Color{0.233446f, 0.8113208f, 0.4567114f, 1.0f}));
  screen().next();  // theme 0: not owned
  EXPECT_EQ(screen().buyButtonText->text, "NOT OWNED");
  EXPECT_EQ(findObject("buyButton")->getComponent<Button>()->color, (Color{0.8490566f, 0.1722143f, 0.3718109f, 1.0f}));
  const Vec3 light = findObject("Directional Light")->getComponent<Light>()->color;
  EXPECT_FLOAT_EQ(light.x, 0.0f) << "the light of the theme in view";
  screen().buy();
  EXPECT_EQ(plays("click_2"), 0);
  EXPECT_EQ(progress().activeSkinId, 1);
  screen().prev();
  screen().buy();
  EXPECT_EQ(plays("click_2"), 1);
  EXPECT_EQ(progress().activeSkinId, 4);
  EXPECT_EQ(SaveSystem::LoadProgress()->activeSkinId, 4) << "saved at once";
  EXPECT_TRUE(findObject("loadingScreen") != nullptr);
  step(20);
  EXPECT_EQ(world().activeScene(), sceneIndex(SceneIndexes::GAME));
}

TEST_F(CollectionTest, ARoundTripThroughEveryScreenKeepsOneOfEachSingletonAndTheProgress) {
  startWorldWithSound();
  progress().coins = 2000;
  const auto count = [this](const char* name) {
    int n = 0;
    // Destroyed roots are left out, so only a second living object raises the count.
    for (const auto& root : world().roots()) n += root->name() == name && !root->isDestroyed();
    return n;
  };
  // The addresses are kept so that the end of the trip can tell the same surviving objects from
  // new ones of the same name.
  const ProgressHandler* store = &progress();
  const SkinHandler* catalogue = SkinHandler::inst();
  findObject("lootboxButton")->getComponent<Button>()->onClick.invoke();
  step(20);
  ASSERT_EQ(world().activeScene(), sceneIndex(SceneIndexes::LOOTBOX));
  world().findObjectOfType<LootboxHandler>()->openLootbox();
  // Swipes and presses while the result comes and the next scene loads change nothing.
  for (int i = 0; i < 120; ++i) {
    // Even frames press at x = 600 and odd ones release between 101 and 219, so each pair is a
    // swipe of at least 381 pixels. The 120 frames last 2.4 s, longer than the wait for a new
    // theme.
    i % 2 ? Input::pointerUp({100.0f + i, 960}) : Input::pointerDown({600, 960});
    step();
  }
  world().findObjectOfType<LootboxUI>()->resetShopState();
  findObject("collection")->getComponent<Button>()->onClick.invoke();
  step(2);
  ASSERT_EQ(world().activeScene(), sceneIndex(SceneIndexes::COLLECTION));
  drag(600, 300);
  findObject("gameButton")->getComponent<Button>()->onClick.invoke();
  // This drag falls between the button's click and the game scene's arrival, when the collection
  // must no longer react in a way that disturbs the change.
  drag(600, 300);
  step(20);
  ASSERT_EQ(world().activeScene(), sceneIndex(SceneIndexes::GAME));
  for (const char* name : {"ProgressHandler", "PlayerSettings", "AdRewardsManager", "SkinHandler", "AudioManager"}) {
    EXPECT_EQ(count(name), 1) << name;
  }
  EXPECT_EQ(ProgressHandler::inst(), store);
  EXPECT_EQ(SkinHandler::inst(), catalogue);
  EXPECT_EQ(progress().coins, 2000 - 550);
  EXPECT_EQ(SaveSystem::LoadProgress()->coins, 2000 - 550);
  // One box was opened from a fresh save. A duplicate raises duplicatesInRow to 1 and leaves the
  // list at one entry; a new theme leaves the counter at 0 and makes it two.
  EXPECT_EQ(progress().boughtSkins.size(), 1u + (progress().duplicatesInRow == 0 ? 1u : 0u));
}

}  // namespace
}  // namespace rc::test
