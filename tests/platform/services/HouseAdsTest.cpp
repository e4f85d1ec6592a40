// The house ads in a World of their own: loading, the rewarded card's countdown and close button,
// Escape, the window's focus, the interstitial, the off switch and a World closed mid-card.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/services/HouseAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace rc::test {
namespace {

// Runs HouseAds inside a small World with input and UI events, and checks which of its two
// results, completed or skipped, each card reports. make() builds the world and counts results and
// paintings through callbacks; time passes only through run() and the input helpers, in frames of
// 0.02 s. Tests look the card and its parts up by name after each step, since a card comes and
// goes with the frames. A test normally calls loaded() before it shows an ad.
class HouseAdsTest : public ::testing::Test {
 protected:
  void SetUp() override { make({}); }

  void make(HouseAdsDef def) {
    // The old world goes first, so its systems are gone before the shared input state is cleared.
    world_.reset();
    Input::reset();
    Canvas::setScreenSize({1080, 1920});
    world_ = std::make_unique<World>();
    world_->addSystem(std::make_unique<InputSystem>());
    world_->addSystem(std::make_unique<EventSystem>());
    // Replaces any painter in def; the child it adds lets a test see that the card was filled.
    def.painter = [this](GameObject& area, HouseAdKind) { ++painted_; area.addChild("picture"); };
    auto ads = std::make_unique<HouseAds>(def);
    // Taken before the move, because the world owns the ads from then on. The pointer is good only
    // as long as this world lives.
    ads_ = ads.get();
    world_->addSystem(std::move(ads));
    ads_->rewardedAdCompleted.attach(nullptr, [this] { ++completed_; });
    ads_->rewardedAdSkipped.attach(nullptr, [this] { ++skipped_; });
  }
  /// Runs `seconds` of frames of 0.02 s.
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses none:
    // 0.96 s gives 48 frames.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world_->advance(0.02);
  }
  /// Initialised and loaded: an ad is ready.
  void loaded() {
    ads_->initialize();
    run(1.0f);
    ASSERT_TRUE(ads_->isRewardedAdReady());
  }
  GameObject* card() const { return world_->find("HouseAdCard"); }
  // Null without a card. With one, the button is found even while inactive, which lets tests ask
  // whether it shows.
  GameObject* closeButton() const {
    GameObject* c = card();
    return c ? &c->transform().find("closeButton")->gameObject() : nullptr;
  }
  // Needs a card on screen, as nothing is checked for null on the way.
  std::string countdown() const { return card()->transform().find("countdown")->gameObject().getComponent<Text>()->text; }
  // One frame sees the key down and one sees it up, so 0.04 s also pass on the card.
  void pressEscape() {
    Input::keyDown("escape");
    world_->advance(0.02);
    Input::keyUp("escape");
    world_->advance(0.02);
  }
  void tapClose() {
    // Read once before the press, because the card and its button may be gone by the release.
    const Vec2 at = closeButton()->getComponent<Button>()->position;
    Input::pointerDown(at);
    world_->advance(0.02);
    Input::pointerUp(at);
    world_->advance(0.02);
  }

  std::unique_ptr<World> world_;
  HouseAds* ads_ = nullptr;
  int completed_ = 0;
  int skipped_ = 0;
  int painted_ = 0;
};

TEST_F(HouseAdsTest, AnAdIsReadyASecondAfterInitialisingAndASecondAfterEachCard) {
  EXPECT_FALSE(ads_->isRewardedAdReady()) << "not initialised";
  ads_->initialize();
  // 48 frames, two short of the full second; the next run adds them.
  run(0.96f);
  EXPECT_FALSE(ads_->isRewardedAdReady());
  EXPECT_FALSE(ads_->isInterstitialAdReady());
  run(0.04f);
  EXPECT_TRUE(ads_->isRewardedAdReady());
  EXPECT_TRUE(ads_->isInterstitialAdReady());
  ads_->showRewardedAd();
  EXPECT_FALSE(ads_->isRewardedAdReady()) << "one card at a time";
  ads_->showRewardedAd();
  // The card ends after 5 s, leaving 0.1 s of the next loading second; one more second then
  // completes it.
  run(5.1f);
  EXPECT_EQ(completed_, 1);
  EXPECT_EQ(painted_, 1) << "the second show while showing did nothing";
  EXPECT_FALSE(ads_->isRewardedAdReady()) << "the next ad loads first";
  run(1.0f);
  EXPECT_TRUE(ads_->isRewardedAdReady());
}

TEST_F(HouseAdsTest, ARewardedCardCompletesWhenItsCountdownRunsOut) {
  loaded();
  ads_->showRewardedAd();
  world_->advance(0.02);
  ASSERT_NE(card(), nullptr);
  EXPECT_NE(card()->transform().find("area")->find("picture"), nullptr) << "the painter filled the card";
  // The remaining time is rounded up: 4.98 s show as 5, and after 3.62 s the 1.38 s left show as
  // 2.
  EXPECT_EQ(countdown(), "REWARD IN 5");
  EXPECT_FALSE(closeButton()->activeSelf());
  run(1.0f);
  EXPECT_TRUE(closeButton()->activeSelf());
  run(2.6f);
  EXPECT_EQ(countdown(), "REWARD IN 2");
  run(1.4f);
  EXPECT_EQ(completed_, 1);
  EXPECT_EQ(skipped_, 0);
  EXPECT_EQ(card(), nullptr);
  // Waits long enough for a second countdown, in case the result were reported again.
  run(10.0f);
  EXPECT_EQ(completed_, 1) << "exactly one result per card";
}

// after is in seconds from the show; byEscape chooses the key over a tap; skips is the expected
// outcome.
struct SkipCase {
  const char* name;
  float after;
  bool byEscape;
  bool skips;
};

TEST_F(HouseAdsTest, CloseOrEscapeSkipsTheRewardedCardOnlyOnceTheCloseButtonShows) {
  const SkipCase cases[] = {{"Escape at once", 0.1f, true, false},
                            {"Escape after a second", 1.1f, true, true},
                            {"the close button after a second", 1.1f, false, true}};
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new world, and the counters restart because they belong to the fixture.
    make({});
    completed_ = skipped_ = 0;
    loaded();
    ads_->showRewardedAd();
    run(c.after);
    c.byEscape ? pressEscape() : tapClose();
    EXPECT_EQ(skipped_, c.skips ? 1 : 0);
    EXPECT_EQ(card() == nullptr, c.skips);
    // In the first case the card is still open and now completes; in the others nothing may be
    // added to the skip.
    run(6.0f);
    EXPECT_EQ(skipped_ + completed_, 1);
  }
}

TEST_F(HouseAdsTest, TheCountdownWaitsWhileTheWindowHasNoFocus) {
  loaded();
  ads_->showRewardedAd();
  run(2.0f);
  ads_->setFocused(false);
  run(10.0f);
  EXPECT_EQ(completed_, 0);
  EXPECT_EQ(countdown(), "PAUSED");
  ads_->setFocused(true);
  // Only focused time counts: 2.0 + 2.9 = 4.9 s is still short of 5, and 0.2 s more passes it.
  run(2.9f);
  EXPECT_EQ(completed_, 0);
  run(0.2f);
  EXPECT_EQ(completed_, 1);
}

TEST_F(HouseAdsTest, AnInterstitialClosesOnlyAfterThreeSecondsAndReportsNothing) {
  loaded();
  ads_->showInterstitialAd();
  run(2.9f);
  EXPECT_FALSE(closeButton()->activeSelf());
  // Too early at about 2.9 s, so Escape must leave the card open.
  pressEscape();
  ASSERT_NE(card(), nullptr);
  run(0.1f);
  EXPECT_TRUE(closeButton()->activeSelf());
  run(30.0f);
  ASSERT_NE(card(), nullptr) << "an interstitial waits to be closed";
  tapClose();
  EXPECT_EQ(card(), nullptr);
  EXPECT_EQ(completed_ + skipped_, 0);
}

TEST_F(HouseAdsTest, TurnedOffNothingIsEverReady) {
  bool settingOn = false;
  // Two ways to be off: the fixed flag, and a callback that reads settingOn by reference, so the
  // later change reaches ads already running.
  const HouseAdsDef cases[] = {{.enabled = false}, {.allowed = [&] { return settingOn; }}};
  for (const HouseAdsDef& def : cases) {
    make(def);
    completed_ = skipped_ = 0;
    ads_->initialize();
    run(5.0f);
    EXPECT_TRUE(ads_->isInitialized());
    EXPECT_FALSE(ads_->isRewardedAdReady());
    EXPECT_FALSE(ads_->isInterstitialAdReady());
    ads_->showRewardedAd();
    run(6.0f);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(completed_ + skipped_, 0);
  }
  settingOn = true;  // the setting is asked every time
  // No frame has run since the change, so loading must have gone on while the setting was off.
  EXPECT_TRUE(ads_->isRewardedAdReady());
}

TEST_F(HouseAdsTest, TheCardStaysOverASceneLoadAndAWorldClosedUnderItReportsNothing) {
  world_->registerScene(0, "empty", [](World& w) { w.createObject("thing"); });
  loaded();
  ads_->showRewardedAd();
  run(1.0f);
  // The card is 1 s old, well within its countdown, so only the scene load could remove it.
  world_->loadScene(0);
  run(0.1f);
  EXPECT_NE(card(), nullptr);
  // Destroys the ads too, which leaves ads_ dangling; only the fixture's counters may be read
  // after this.
  world_.reset();  // the window closed while the card showed
  EXPECT_EQ(completed_ + skipped_, 0);
}

}  // namespace
}  // namespace rc::test
