// The lootbox screen on the real LOOTBOX scene: price, payment, rolls, duplicates and their
// protection, the screen's states and what the player ends up wearing.

#include <cmath>
#include <map>
#include <string>

#include "SkinScreensFixture.h"
#include "platform/log/Log.h"
#include "platform/services/HouseAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/SaveSystem.h"
#include "scenes/AdCards.h"
#include "scenes/LootboxScene.h"
#include "skins/AnotherLootboxAd.h"
#include "skins/LootboxHandler.h"
#include "skins/LootboxInstance.h"
#include "skins/LootboxUI.h"

namespace rc::test {
namespace {

// The helpers prepare catalogue, owned list and coins, load the scene and count the three roll
// events of its handler. A paid box raises started_ at the booking, and after the wait exactly one
// of the two stopped counters goes up. The counters are not cleared by a second enterLootbox, so
// they cover the whole test.
class LootboxTest : public SkinScreensTest {
 protected:
  /// The lootbox screen with the given catalogue, owned list and coins; counts its roll events.
  void enterLootbox(std::initializer_list<ThemeRow> catalogue, std::initializer_list<int> owned, int coins) {
    useCatalogue(catalogue);
    own(owned);
    progress().coins = coins;
    enterScene(SceneIndexes::LOOTBOX);
    // The handler belongs to the loaded scene, so the events can be attached only after
    // enterScene.
    handler().startedRolling.attach(nullptr, [this] { ++started_; });
    handler().stoppedRolling.attach(nullptr, [this] { ++stoppedNew_; });
    handler().stoppedRollingIsDuplicate.attach(nullptr, [this] { ++stoppedDuplicate_; });
  }
  LootboxHandler& handler() { return *world().findObjectOfType<LootboxHandler>(); }
  LootboxUI& lootboxUi() { return *world().findObjectOfType<LootboxUI>(); }
  bool shown(const char* name) { return findObject(name) != nullptr; }
  /// The buy button's click, then the roll's wait and the result's frame.
  void buyAndWait() {
    handler().openLootbox();
    // 110 frames are 2.2 s, which covers both waits: one second for a duplicate and two for a new
    // theme.
    step(110);
  }
  int started_ = 0;
  int stoppedNew_ = 0;
  int stoppedDuplicate_ = 0;
};

// Four rows, but skin 0 is kept out of the draws, so three themes can come out.
constexpr std::initializer_list<ThemeRow> kThreeCommons = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};

struct PriceCase {
  std::initializer_list<int> owned;
  int price;
};

TEST_F(LootboxTest, ThePriceIs500And50ForEveryOwnedEntry) {
  // Four entries cost 500 + 4 * 50 = 700: the repeated 3 counts twice. An empty list leaves the
  // base price of 500.
  const PriceCase cases[] = {{{1}, 550}, {{1, 2, 3, 3}, 700}, {{}, 500}};
  for (const PriceCase& c : cases) {
    enterLootbox(kThreeCommons, c.owned, 0);
    EXPECT_EQ(handler().LootboxPrice(), c.price);
    EXPECT_EQ(handler().BuyButtonText->text, std::to_string(c.price));
  }
}

TEST_F(LootboxTest, CoinsExactlyThePriceOpenTheBoxAndLeaveNothing) {
  startWorldWithSound();
  enterLootbox(kThreeCommons, {1}, 550);
  const LootboxInstance& chest = *world().findObjectOfType<LootboxInstance>();
  handler().openLootbox();
  EXPECT_EQ(progress().coins, 0) << "paid at the booking, before the wait";
  EXPECT_EQ(plays("chest_1"), 1);
  EXPECT_FALSE(shown("buyButton"));
  EXPECT_FALSE(shown("backButton"));
  step(5);
  EXPECT_TRUE(chest.shaking);
  EXPECT_EQ(SaveSystem::LoadProgress()->coins, 0) << "the result is saved at once";
  // With the five frames above this makes 110, the same wait as buyAndWait.
  step(105);
  // Themes 1 to 3 can come out and 1 is owned, so the result may be either kind; only the sum is
  // certain.
  const int results = stoppedNew_ + stoppedDuplicate_;
  EXPECT_EQ(results, 1);
  EXPECT_FALSE(chest.shaking);
  EXPECT_TRUE(shown("okButton"));
  EXPECT_TRUE(handler().worldPrefab.isValid());
  EXPECT_EQ(findObject("lootboxText")->getComponent<Text>()->text, handler().worldSkin->name);
}

TEST_F(LootboxTest, ANewThemeShowsAfterTwoSecondsWithItsSoundsAndADuplicateAfterOne) {
  startWorldWithSound();
  enterLootbox({{0, 0}, {1, 0}, {2, 0}}, {1}, 5000);
  // Assigning replaces the whole list, so 0 has to be named again or it could be drawn.
  handler().disabledSkinId = {0, 1};  // only theme 2 can come out: new
  handler().openLootbox();
  // 99 frames are 1.98 s and two more make 2.02 s, so the result must fall right around the
  // two-second mark. The duplicate below is bracketed the same way with 49 and 51 frames.
  step(99);
  EXPECT_EQ(stoppedNew_, 0);
  step(2);
  EXPECT_EQ(stoppedNew_, 1);
  EXPECT_EQ(plays("win_1"), 1);
  EXPECT_EQ(plays("firework_2"), 1);
  EXPECT_FALSE(shown("adGroup"));
  EXPECT_EQ(findObject("skinRarityText")->getComponent<Text>()->text, "Common");

  lootboxUi().resetShopState();
  step();
  handler().disabledSkinId = {0};  // now everything is owned: a duplicate
  handler().openLootbox();
  step(49);
  EXPECT_EQ(stoppedDuplicate_, 0);
  step(2);
  EXPECT_EQ(stoppedDuplicate_, 1);
  EXPECT_EQ(plays("win_2"), 1);
  EXPECT_TRUE(shown("duplicateText"));
  EXPECT_FALSE(shown("adGroup")) << "no ad to watch, so no open-another";
}

TEST_F(LootboxTest, ALegendaryDrawIsKeptForRolls0To4AndDrawnAgainFor5To99) {
  enterLootbox(kThreeCommons, {1}, 0);
  handler().legendaryChance = 5;
  log::Capture capture;
  std::map<bool, int> outcomes;
  for (int i = 0; i < 3000; ++i) {
    const bool kept = handler().tryWinSkin(3);
    const std::string& line = capture.lines().back().text;
    // A kept roll logs two lines, the roll and then the win, so the roll is the last line but one;
    // a rejected roll logs only itself.
    const std::string& rolled = capture.lines()[capture.lines().size() - (kept ? 2 : 1)].text;
    ASSERT_EQ(rolled.rfind("Rollujeme ", 0), 0u) << rolled;
    // "Rollujeme " is ten characters long, so the number starts at index 10.
    const int a = std::stoi(rolled.substr(10));
    ASSERT_EQ(kept, a < 5) << rolled;
    if (kept) {
      EXPECT_EQ(line, "vyhrali jsme legendarni " + std::to_string(a));
    }
    ++outcomes[kept];
  }
  // A chance of 5 in 100 gives about 150 kept and 2850 rejected out of 3000. The bounds are wide,
  // as the exact rule is already checked roll by roll above.
  EXPECT_GT(outcomes[true], 60);
  EXPECT_GT(outcomes[false], 2700);
}

TEST_F(LootboxTest, ADuplicateWhileTheNextBoxIsGuaranteedNewRollsAgainAndIsPaidOnce) {
  startWorldWithSound();
  // Theme 1 comes out about 99 times in 100, so the restart is all but sure; theme 2 ends it.
  enterLootbox({{1, 0}, {2, 1}}, {1}, 5000);
  handler().rareChance = 1;
  progress().nextNoDuplicates = 1;
  // No frame is stepped before the checks, so all the restarts and the booking happen inside this
  // one call.
  handler().openLootbox();
  EXPECT_GT(started_, 1);
  EXPECT_EQ(plays("chest_1"), started_) << "one sound and one event per restart";
  // The price for one owned theme is taken once, however many restarts there were.
  EXPECT_EQ(progress().coins, 5000 - 550);
  EXPECT_EQ(handler().currentWonSkin->id, 2);
  EXPECT_EQ(progress().nextNoDuplicates, 0);
  EXPECT_EQ(progress().boughtSkins.size(), 2u);
}

TEST_F(LootboxTest, TheThirdDuplicateEverMakesTheNextBoxNew) {
  enterLootbox({{1, 0}, {2, 0}, {3, 0}, {4, 0}}, {1, 2, 3}, 100000);
  handler().disabledSkinId = {4};  // all it can give is owned
  for (int i = 1; i <= 3; ++i) {
    buyAndWait();
    EXPECT_EQ(progress().duplicatesInRow, i);
    EXPECT_EQ(progress().nextNoDuplicates, i == 3 ? 1 : 0);
    // This is what OK does; without it the handler would refuse the next box, because a result is
    // still on screen.
    lootboxUi().resetShopState();
    step();
  }
  EXPECT_EQ(progress().boughtSkins.size(), 3u) << "duplicates add nothing and so do not raise the price";
  // 500 + 3 * 50, the same as before the three duplicates.
  EXPECT_EQ(handler().LootboxPrice(), 650);
  // Theme 4 can be drawn again and is the only one not owned, so a box without duplicates has to
  // end on it.
  handler().disabledSkinId = {};
  buyAndWait();
  EXPECT_EQ(handler().currentWonSkin->id, 4);
  EXPECT_EQ(progress().nextNoDuplicates, 0);
  EXPECT_EQ(progress().duplicatesInRow, 3) << "a new theme does not clear the counter";
}

TEST_F(LootboxTest, WithEverythingOwnedDuplicatesAreBookedAndTheBuyButtonIsHidden) {
  enterLootbox({{0, 0}, {1, 0}, {2, 3}}, {1, 2}, 5000);
  handler().disabledSkinId = {0};
  EXPECT_TRUE(shown("ownEverythingText"));
  EXPECT_FALSE(shown("buyButton"));
  progress().nextNoDuplicates = 2;
  // Called directly, since the button is hidden. A guarantee of a new theme cannot be met here,
  // and a single start event shows that no restart was tried.
  handler().openLootbox();
  EXPECT_EQ(started_, 1);
  EXPECT_EQ(progress().coins, 5000 - 600);
  step(60);
  EXPECT_EQ(stoppedDuplicate_, 1);
  lootboxUi().resetShopState();
  step();
  EXPECT_FALSE(shown("buyButton"));
  EXPECT_TRUE(shown("ownEverythingText"));
  EXPECT_TRUE(shown("backButton")) << "the way out comes back with the idle screen";
}

TEST_F(LootboxTest, WhenNoUnownedThemeCanBeKeptADuplicateIsBookedInsteadOfRollingForever) {
  // Theme 2 is not owned but its chance is 0: no restart could ever end.
  enterLootbox({{1, 0}, {2, 3}}, {1}, 5000);
  handler().legendaryChance = 0;
  progress().nextNoDuplicates = 1;
  handler().openLootbox();
  EXPECT_EQ(started_, 1);
  EXPECT_EQ(handler().currentWonSkin->id, 1);
  EXPECT_EQ(progress().coins, 5000 - 550);
  EXPECT_EQ(progress().duplicatesInRow, 1);
  // The guarantee is used up only by a new theme, so it is still there for the next box.
  EXPECT_EQ(progress().nextNoDuplicates, 1);
}

TEST_F(LootboxTest, ACatalogueWithNothingToGiveChargesNothing) {
  enterLootbox({{0, 0}, {1, 2}}, {1}, 5000);
  handler().disabledSkinId = {0};
  // Skin 0 is disabled and the Epic theme 1 is never kept at chance 0, so no draw can succeed. The
  // handler has to notice this before it charges or reports a start.
  handler().epicChance = 0;
  log::Capture capture;
  handler().openLootbox();
  EXPECT_EQ(started_, 0);
  EXPECT_EQ(progress().coins, 5000);
  EXPECT_TRUE(capture.contains("nothing is charged"));
}

TEST_F(LootboxTest, NoCoinsOrPressingBuyTwiceNeverChargesWithoutAResult) {
  startWorldWithSound();
  enterLootbox(kThreeCommons, {1}, 0);
  handler().openLootbox();
  EXPECT_EQ(handler().BuyButtonText->text, "NOT ENOUGH COINS");
  EXPECT_EQ(plays("click_bad"), 1);
  EXPECT_EQ(started_, 0);
  step();
  EXPECT_EQ(handler().BuyButtonText->text, "550") << "the price is back the next frame";
  EXPECT_EQ(findObject("notEnough")->getComponent<Text>()->text, "Not enough");
  const Color grey{0.4528302f, 0.4528302f, 0.4528302f, 1.0f};
  EXPECT_EQ(findObject("buyButton")->getComponent<Button>()->color, grey);

  progress().coins = 2000;
  step();
  EXPECT_EQ(findObject("notEnough")->getComponent<Text>()->text, "Buy");
  // Four presses follow: two in the same frame, one 0.6 s into the wait and one on the result.
  // After the first payment 1450 coins remain, enough for another box, so it is the state of the
  // screen and not the price that refuses the other three.
  handler().openLootbox();
  handler().openLootbox();
  step(30);
  handler().openLootbox();
  EXPECT_EQ(started_, 1);
  EXPECT_EQ(progress().coins, 2000 - 550);
  step(80);
  handler().openLootbox();  // the result is on screen: OK first
  EXPECT_EQ(started_, 1);
}

TEST_F(LootboxTest, AfterOkTheWonThemeIsWornInTheNextGame) {
  enterLootbox({{0, 0}, {1, 0}, {5, 2}}, {1}, 5000);
  // Only theme 5 is left to draw, which makes the id checked below certain.
  handler().disabledSkinId = {0, 1};
  buyAndWait();
  EXPECT_EQ(progress().activeSkinId, 1) << "in use only after OK";
  lootboxUi().resetShopState();
  EXPECT_EQ(progress().activeSkinId, 5);
  step();
  EXPECT_FALSE(handler().worldPrefab.isValid());
  EXPECT_TRUE(shown("Lootbox"));
  handler().goBack();
  // goBack only starts the change; the game scene and its controller are there after these frames.
  step(2);
  ASSERT_NE(GameController::inst(), nullptr);
  EXPECT_EQ(SkinHandler::activeSkin()->id, 5);
}

// Over 100,000 seeded draws every theme's share matches its weight's share of all weights:
// Common 1, Rare 0.5, Epic 0.25, Legendary 0.1 with the screen's chances; skin 0 never.
TEST_F(LootboxTest, DrawsFollowTheRarityWeights) {
  enterLootbox({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 1}, {8, 2}, {9, 2}, {10, 3}}, {1}, 0);
  // The weights below assume the default chances, so a change of the Rare one is reported here
  // first and not as a puzzling difference in shares.
  ASSERT_EQ(handler().rareChance, kRareChance);
  const std::map<int, double> weight = {{0, 1.0}, {1, 0.5}, {2, 0.25}, {3, 0.1}};
  // The weights add up to 6.1, so a Common theme is expected in 1 / 6.1 = 16.4% of the draws and
  // the Legendary one in 1.6%.
  const double total = 4 * 1.0 + 3 * 0.5 + 2 * 0.25 + 0.1;
  // Logging is muted for the hundred thousand draws and must be turned on again for the tests that
  // capture lines.
  log::setQuiet(true);
  std::map<int, int> count;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) ++count[handler().drawKept().id];
  log::setQuiet(false);
  EXPECT_EQ(count[0], 0);
  for (const WorldSkin& skin : SkinHandler::inst()->skins) {
    if (skin.id == 0) continue;
    const double expected = weight.at(skin.rarity) / total;
    const double share = static_cast<double>(count[skin.id]) / kDraws;
    // The standard deviation of a share over this many draws. For a Common theme it is about
    // 0.0012, so the allowed five of them are about 0.006, below the cap of 0.01.
    const double sigma = std::sqrt(expected * (1 - expected) / kDraws);
    EXPECT_NEAR(share, expected, std::min(0.01, 5 * sigma)) << "theme " << skin.id;
  }
}

// addServices runs for every new World before its scene loads, so the lootbox screen finds the ads
// from its first frame on. With every theme that can be drawn already owned, each box is a
// duplicate and costs 650.
class LootboxWithAdsTest : public LootboxTest {
 protected:
  void addServices(World& world) override { ads_ = &addHouseAds(world, true); }
  /// A duplicate's result on screen, with an ad ready to watch.
  void duplicateShown() {
    enterLootbox(kThreeCommons, {1, 2, 3}, 5000);
    ads_->initialize();
    // The ad must be ready before the box is bought, because the result offers another box only
    // when there is an ad to watch.
    ASSERT_TRUE(stepUntil([&] { return ads_->isRewardedAdReady(); }));
    buyAndWait();
    ASSERT_EQ(stoppedDuplicate_, 1);
    ASSERT_TRUE(shown("adGroup"));
  }
  void pressOpenAnother() { world().findObjectOfType<AnotherLootboxAd>()->showAd(); }
  HouseAds* ads_ = nullptr;
};

TEST_F(LootboxWithAdsTest, OpenAnotherWatchedToItsEndOpensTheNextBoxAtTheUsualPrice) {
  duplicateShown();
  const int coins = progress().coins;
  pressOpenAnother();
  pressOpenAnother();  // a second press while the card shows
  step();
  EXPECT_TRUE(ads_->showing());
  EXPECT_EQ(started_, 1) << "no box before the ad has run";
  ASSERT_TRUE(stepUntil([&] { return !ads_->showing(); }));
  // The finished ad is answered by the next frame, which opens the box.
  step();
  EXPECT_EQ(started_, 2);
  // A single price is gone, so the second press did not lead to a second box.
  EXPECT_EQ(progress().coins, coins - 650) << "three owned: 650";
  EXPECT_FALSE(shown("adGroup"));
}

TEST_F(LootboxWithAdsTest, OpenAnotherWithTheAdSkippedOpensNothingAndChargesNothing) {
  duplicateShown();
  const int coins = progress().coins;
  pressOpenAnother();
  // The card cannot be closed from the start; asking earlier would not test a skipped ad.
  ASSERT_TRUE(stepUntil([&] { return ads_->closable(); }));
  ads_->requestClose();
  ASSERT_TRUE(stepUntil([&] { return !ads_->showing(); }));
  step(5);
  EXPECT_EQ(started_, 1);
  EXPECT_EQ(progress().coins, coins);
  EXPECT_TRUE(shown("okButton")) << "the result stays";
  // Another ad later, or a completed ad the button did not ask for, opens nothing either.
  ASSERT_TRUE(stepUntil([&] { return ads_->isRewardedAdReady(); }));
  // Shown directly and not through the button, then run to its end: the reward must not be taken
  // for the request that was skipped before.
  ads_->showRewardedAd();
  ASSERT_TRUE(stepUntil([&] { return !ads_->showing(); }));
  step();
  EXPECT_EQ(started_, 1);
}

}  // namespace
}  // namespace rc::test
