// The game scene with the house ads it ships with: which theme a card shows, and the game closed
// while a card is on screen.

#include <filesystem>
#include <fstream>
#include <string>

#include "GameSceneFixture.h"
#include "platform/core/Transform.h"
#include "platform/services/HouseAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/PlayerSettings.h"
#include "progress/SaveSystem.h"
#include "scenes/AdCards.h"
#include "services/ads/AdRewardsManager.h"

namespace rc::test {
namespace {

class HouseAdsScenarioTest : public GameSceneTest {
 protected:
  void addServices(World& world) override { ads_ = &addHouseAds(world, true); }

  /// The title of the card on screen.
  std::string cardTitle() {
    GameObject* card = world().find("HouseAdCard");
    if (!card) return "";
    return card->transform().find("area")->find("title")->gameObject().getComponent<Text>()->text;
  }
  /// Shows one rewarded card and waits it out.
  std::string watchOne() {
    EXPECT_TRUE(stepUntil([&] { return ads_->isRewardedAdReady(); }));
    ads_->showRewardedAd();
    step();
    const std::string title = cardTitle();
    EXPECT_TRUE(stepUntil([&] { return !ads_->showing(); }));
    return title;
  }

  /// A tap at a point of the 1080×1920 canvas.
  void tap(Vec2 at) {
    Input::pointerDown(at);
    Input::pointerUp(at);
    step();
  }
  /// The text on the settings panel's ads switch.
  std::string adsSwitchLabel() {
    GameObject* button = findObject("ads");
    Text* text = button ? button->getComponentInChildren<Text>(true) : nullptr;
    return text ? text->text : "";
  }
  /// Flips the ads switch through the pause screen and its settings panel, then plays on.
  void flipAdsSwitch() {
    tap({985, 1820});  // pause
    tap({540, 1030});  // SETTINGS (the leaderboard button is not there headless)
    tap({540, 440});   // the ads switch
    label_ = adsSwitchLabel();
    tap({540, 270});   // BACK
    tap({540, 1210});  // RESUME
  }

  HouseAds* ads_ = nullptr;
  std::string label_;
};

TEST_F(HouseAdsScenarioTest, TheCardsShowEachThemeThePlayerLacksInTurnThenTheLootbox) {
  // The player owns the starter theme and Canyon Run (2) and Sugar Rush (7); the table runs to 10.
  progress().boughtSkins.add({2});
  progress().boughtSkins.add({7});
  const char* expected[] = {"Autumn Woods", "Coral Coast", "Frost Pass", "Night Metro", "Ember Isle",
                            "Neon Drive",   "Moon Base",   "LOOTBOX",    "Autumn Woods"};
  for (const char* title : expected) EXPECT_EQ(watchOne(), title);
}

TEST_F(HouseAdsScenarioTest, APlayerWithEveryThemeSeesTheLootbox) {
  for (int id = 2; id <= 10; ++id) progress().boughtSkins.add({id});
  EXPECT_EQ(watchOne(), "LOOTBOX");
  EXPECT_EQ(watchOne(), "LOOTBOX");
}

TEST_F(HouseAdsScenarioTest, TheGameClosedWhileTheContinueCardShowsKeepsTheRunsProgress) {
  ASSERT_TRUE(stepUntil([&] { return ads_->isRewardedAdReady(); }));
  charge(74);  // into the barricade, past the coins
  ASSERT_TRUE(stepUntil([&] { return ui().watchAdButton.get()->activeInHierarchy(); }));
  const int coins = progress().coins;
  ASSERT_GT(coins, 0);
  const Button& button = *ui().watchAdButton.get()->getComponentInChildren<Button>();
  Input::pointerDown(button.position * button.canvas()->scaleFactor());
  step();
  Input::pointerUp(button.position * button.canvas()->scaleFactor());
  step(60);
  ASSERT_NE(world().find("HouseAdCard"), nullptr);
  EXPECT_EQ(AdRewardsManager::inst()->CURRENT_AD_REWARD, CurrentAdReward::CONTINUE);
  world_.reset();  // the window closed mid-card: no result ever comes
  EXPECT_EQ(SaveSystem::LoadProgress()->coins, coins) << "the game over saved the run's coins";
  startWorld();
  EXPECT_EQ(progress().coins, coins);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEMENU);
  EXPECT_EQ(world().find("HouseAdCard"), nullptr);
}

TEST_F(HouseAdsScenarioTest, TheSettingsAdsSwitchTurnsEveryAdOffForGoodAndBackOn) {
  ASSERT_TRUE(stepUntil([&] { return ads_->isRewardedAdReady(); }));
  flipAdsSwitch();
  EXPECT_EQ(label_, "ADS: OFF");
  EXPECT_FALSE(ads_->isRewardedAdReady());
  EXPECT_FALSE(ads_->isInterstitialAdReady());

  // The next start keeps the switch: its game over offers no continue.
  startWorld();
  EXPECT_FALSE(PlayerSettings::inst()->ads());
  step(100);
  EXPECT_FALSE(ads_->isRewardedAdReady());
  charge(74);  // into the barricade, past the coins
  ASSERT_TRUE(stepUntil([&] { return ui().GameIsOverUI.get()->activeInHierarchy(); }));
  step(100);
  EXPECT_FALSE(ui().watchAdButton.get()->activeInHierarchy());

  startWorld();
  flipAdsSwitch();
  EXPECT_EQ(label_, "ADS: ON");
  EXPECT_TRUE(stepUntil([&] { return ads_->isRewardedAdReady(); }));
}

// settings.json as the player or a broken editor left it: only "off" turns the ads off.
TEST_F(HouseAdsScenarioTest, TheAdsSettingInTheFileTurnsThemOffOnlyWhenItSaysOff) {
  const struct {
    const char* file;
    bool adsOn;
  } cases[] = {
      {R"({"ads":"off"})", false},
      {R"({"ads":"on"})", true},
      {R"({"ads":"OFF!"})", true},
      {R"({"ads":0})", true},
      {"not json at all", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    world_.reset();
    std::filesystem::remove_all(data_.path());
    std::filesystem::create_directories(data_.path());
    std::ofstream(data_.path() / "settings.json") << c.file;
    startWorld();
    EXPECT_EQ(PlayerSettings::inst()->ads(), c.adsOn);
    EXPECT_EQ(stepUntil([&] { return ads_->isRewardedAdReady(); }, 100), c.adsOn);
  }
}

}  // namespace
}  // namespace rc::test
