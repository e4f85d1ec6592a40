// The timed tapping challenge on the real game scene, with an ad service whose answers the test
// chooses: the offer, the instruction panel, the tapping, the won and failed panels and their
// rewards, tapped as a player would.

#include <string>

#include "AdServiceDouble.h"
#include "GameSceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SaveSystem.h"
#include "services/ads/AdRewardsManager.h"

namespace rc::test {
namespace {

// Drives the challenge from offer to payout through pointer input and checks the train, the
// panels, the balance and the save. startDue comes first: it builds the World, which calls
// addServices, then sets the counters before the first frame runs the starts. From there
// acceptAndGo leads to tapUntilOver, which ends in either the won or the lost panel. The World
// owns the ad double and ads_ only borrows it, so every rebuild replaces both. The data folder
// outlives a rebuild, which is why looping tests measure the balance afresh in each case.
class ChallengeTest : public GameSceneTest {
 protected:
  // Runs inside buildWorld before the scene loads, so adReady_ must hold its value before the
  // World is built. Setting it later changes nothing; a test then has to write to
  // ads_->rewardedReady instead.
  void addServices(World& world) override {
    auto service = std::make_unique<AdServiceDouble>();
    // Taken before the move below, which leaves `service` empty.
    ads_ = service.get();
    ads_->rewardedReady = adReady_;
    world.addSystem(std::move(service));
  }
  /// A start with the challenge due and the coins offer not.
  void startDue(bool adReady = true) {
    adReady_ = adReady;
    // buildWorld stops short of the first frame, leaving room to set the counters. After
    // startWorld the starts would already have run with the old values.
    buildWorld();
    progress().games_since_reward_ad_1 = 0;
    progress().games_since_reward_ad_3 = 20;
    progress().maxScore = 1000;  // no new-best bonus muddles the rewards
    step();
  }
  // Skips objects already marked destroyed, so a panel closed by the last tap counts as gone.
  // Returns null when no live panel has that name.
  GameObject* panel(const char* name) {
    for (GameObject* p : world().findWithTag("challenge")) {
      if (p->name() == name && !p->isDestroyed()) return p;
    }
    return nullptr;
  }
  // Needs a root that has a child of that name carrying a Button; nothing here checks for null.
  // The press and the release each get a frame of their own, so one tap advances the game by two
  // steps.
  void tap(GameObject& root, const char* button) {
    const Button& b = *root.transform().find(button)->gameObject().getComponent<Button>();
    // Button positions are in canvas units while the pointer works in screen pixels. The point is
    // worked out before the first step, so the button is not touched again if the tap destroys its
    // panel.
    const Vec2 pixel = b.position * b.canvas()->scaleFactor();
    Input::pointerDown(pixel);
    step();
    Input::pointerUp(pixel);
    step();
  }
  /// Accepts the offer and presses GO once the instruction panel is up.
  void acceptAndGo() {
    // ASSERT macros need a void function and leave only this helper, not the test that called it.
    ASSERT_NE(panel("ChallangeWoodPopUp"), nullptr);
    tap(*panel("ChallangeWoodPopUp"), "acceptButton");
    ASSERT_TRUE(stepUntil([&] { return panel("ChallengePopUp") != nullptr; }, kStepsPerSecond));
    tap(*panel("ChallengePopUp"), "goButton");
    ASSERT_TRUE(train().challenge);
  }
  /// Taps the screen `perSecond` times a second (finger down, 0.1 s, up) until the challenge ends.
  void tapUntilOver(int perSecond) {
    // Steps between taps: 5 a second gives 50 / 5 = 10, 2 gives 25 and 1 gives 50. Keep perSecond
    // below 10: at 10 the period is 5, `i % 5` never equals 5, and the finger would stay down.
    const int period = kStepsPerSecond / perSecond;
    // The cap is 1000 steps, or 20 s, well beyond the 9 s a challenge lasts, so it only stops a
    // challenge that fails to end.
    for (int i = 0; i < 20 * kStepsPerSecond && train().challenge; ++i) {
      if (i % period == 0) press();
      if (i % period == 5) release();
      step();
    }
    // The challenge can end between a press and its release; this lifts the finger so the next tap
    // starts with a fresh press.
    release();
  }
  void win() {
    acceptAndGo();
    tapUntilOver(5);
    ASSERT_NE(panel("ChallangeWoodPopUpEnd"), nullptr);
  }
  // Adds one for each match, as the comparison converts to 0 or 1. Unlike panel, it does not
  // filter out destroyed objects.
  int popupsNamed(const std::string& name) {
    int n = 0;
    for (GameObject* p : world().findWithTag("popup")) n += p->name() == name;
    return n;
  }
  // Gives an empty string when no coin pop-up with an amount is up, which is what the unpaid
  // doubling cases expect.
  std::string popupAmount() {
    for (GameObject* p : world().findWithTag("popup")) {
      if (p->name() != "CustomRewardPopUpCoins") continue;
      if (Transform* amount = p->transform().find("amount")) return amount->gameObject().getComponent<Text>()->text;
    }
    return "";
  }
  int savedCoins() { return SaveSystem::LoadProgress()->coins; }

  AdServiceDouble* ads_ = nullptr;
  bool adReady_ = true;
};

TEST_F(ChallengeTest, NoReadyAdMeansNoOfferEvenWhenItIsDue) {
  startDue(false);
  step(20);
  EXPECT_EQ(panel("ChallangeWoodPopUp"), nullptr);
  // The counter keeps its 20, so the offer stays due for a later start that has an ad ready.
  EXPECT_EQ(progress().games_since_reward_ad_3, 20);
  EXPECT_TRUE(game().CanPlay());
}

TEST_F(ChallengeTest, TheOfferHoldsTheTrainShowsTheRewardAndDecliningGivesANormalRun) {
  startDue();
  GameObject* offer = panel("ChallangeWoodPopUp");
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(game().CanPlay());
  EXPECT_EQ(offer->transform().find("valueText")->gameObject().getComponent<Text>()->text, "100");
  EXPECT_EQ(SaveSystem::LoadProgress()->games_since_reward_ad_3, 0) << "the counter is reset and saved";
  // Counted while the offer is up, to show that declining leaves the coins alone, whereas
  // accepting cuts them down to one.
  const auto coinsOnPiece = world().findWithTag("coin").size();

  tap(*offer, "declineButton");
  EXPECT_EQ(panel("ChallangeWoodPopUp"), nullptr);
  EXPECT_TRUE(game().CanPlay());
  EXPECT_EQ(world().findWithTag("coin").size(), coinsOnPiece) << "no coin removed";
  charge(20);
  EXPECT_TRUE(train().Moving());
  EXPECT_FALSE(train().challenge);
}

TEST_F(ChallengeTest, AcceptingLaysOneCoinAndTheBarCountsTheTimeDownThroughItsColours) {
  startDue();
  tap(*panel("ChallangeWoodPopUp"), "acceptButton");
  EXPECT_TRUE(train().prepChallenge);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMERUNNING) << "the run has started";
  EXPECT_EQ(world().findWithTag("coin").size(), 1u);
  EXPECT_FALSE(game().CanPlay()) << "no charging while the instructions show";
  ASSERT_TRUE(stepUntil([&] { return panel("ChallengePopUp") != nullptr; }, kStepsPerSecond));
  tap(*panel("ChallengePopUp"), "goButton");
  ASSERT_TRUE(train().challenge);
  EXPECT_FALSE(train().prepChallenge);
  EXPECT_NE(findObject("taptap_animation"), nullptr) << "the tapping hint";
  EXPECT_FALSE(game().ShowingPopup) << "the instruction panel freed the queue";

  // Untouched, the time runs out: the bar empties and the train is sent on all the same.
  Image& bar = *ui().chargeBar.get();
  step(3 * kStepsPerSecond);
  // After 3 of the 9 seconds a third is gone, so the bar stands at about 0.667.
  EXPECT_NEAR(bar.fillAmount(), 1.0f - 3.0f / 9.0f, 0.01f);
  // About 6 s are left, so a limit of 7 s leaves a margin without hiding a clock that runs slow.
  ASSERT_TRUE(stepUntil([&] { return !train().challenge; }, 7 * kStepsPerSecond));
  EXPECT_NE(panel("ChallangeWoodPopUpEndDied"), nullptr);
  EXPECT_TRUE(train().GoingToPath());
  step();
  EXPECT_EQ(findObject("taptap_animation"), nullptr) << "the hint goes with the challenge";
}

TEST_F(ChallengeTest, BriskTappingReachesTheCoinAndSlowTappingDoesNot) {
  struct Case {
    int tapsPerSecond;
    bool won;
  };
  for (const Case& c : {Case{5, true}, Case{2, false}}) {
    SCOPED_TRACE(c.tapsPerSecond);
    startDue();
    acceptAndGo();
    tapUntilOver(c.tapsPerSecond);
    // The two checks together demand exactly the right panel: a win must not also show the lost
    // one, nor the reverse.
    EXPECT_EQ(panel("ChallangeWoodPopUpEnd") != nullptr, c.won);
    EXPECT_EQ(panel("ChallangeWoodPopUpEndDied") != nullptr, !c.won);
  }
}

// A reward at the top of the balance stops there, is saved so and is still there at the next start.
TEST_F(ChallengeTest, AChallengeRewardOnABalanceNearTheTopStopsAtTheLargestInt) {
  startDue();
  // Brings the balance to exactly 2147483600, which leaves room for 47 more coins. The reward of
  // 100 would overshoot the largest int by 53, so an unchecked addition would overflow.
  progress().addCoins(2147483600 - progress().coins);
  win();
  tap(*panel("ChallangeWoodPopUpEnd"), "collectButton");
  EXPECT_EQ(progress().coins, 2147483647);
  EXPECT_EQ(savedCoins(), 2147483647);
  buildWorld();  // the next start reads the save
  EXPECT_EQ(progress().coins, 2147483647);
}

TEST_F(ChallengeTest, AWonChallengePaysItsRewardAndTheTrainGoesOn) {
  startDue();
  // Read before the run, so the check after win() would notice if picking up the challenge coin
  // paid anything.
  const int before = progress().coins;
  win();
  EXPECT_EQ(progress().coins, before) << "the challenge coin itself pays nothing";
  EXPECT_FLOAT_EQ(ui().chargeBar.get()->fillAmount(), 0);
  tap(*panel("ChallangeWoodPopUpEnd"), "collectButton");
  EXPECT_EQ(progress().coins, before + 100);
  EXPECT_EQ(savedCoins(), before + 100);
  EXPECT_TRUE(ui().GameIsMenuUI.get()->activeSelf());
  ASSERT_TRUE(stepUntil([&] { return popupsNamed("ChallengeRewardPopUp") == 1; }, kStepsPerSecond));
  ASSERT_TRUE(stepUntil([&] { return game().Level() == 1; }, 10 * kStepsPerSecond)) << "the stop check sends it on";
}

TEST_F(ChallengeTest, DoublingPaysTwiceWithACompletedAdAndOnceWithout) {
  struct Case {
    const char* name;
    bool adReady;
    bool completed;
    int paid;
    std::string shown;
  };
  const Case cases[] = {
      {"a completed ad", true, true, 200, "200"},
      {"a skipped ad", true, false, 100, ""},
      {"no ad ready", false, false, 100, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startDue();
    const int before = progress().coins;
    win();
    // Set only after the win, because the offer itself needs a ready ad. Building the World with
    // adReady false would leave no challenge to win.
    ads_->rewardedReady = c.adReady;
    tap(*panel("ChallangeWoodPopUpEnd"), "doubleButton");
    EXPECT_EQ(progress().coins, before + 100) << "the first reward at once";
    EXPECT_EQ(savedCoins(), before + 100);
    // The double is new in every case, so its count starts from zero.
    EXPECT_EQ(ads_->rewardedShows, c.adReady ? 1 : 0);
    // The test plays the ad's answer itself. Completing brings the second 100, for 200 in all;
    // skipping leaves the 100 already paid.
    if (c.adReady) c.completed ? ads_->complete() : ads_->skip();
    step(kStepsPerSecond);
    EXPECT_EQ(progress().coins, before + c.paid);
    EXPECT_EQ(savedCoins(), before + c.paid);
    EXPECT_EQ(popupAmount(), c.shown) << "the reward pop-up reads what was paid in all";
    EXPECT_EQ(popupsNamed("ChallengeRewardPopUp"), c.adReady ? 0 : 1) << "without an ad: the standard pop-up";
  }
}

TEST_F(ChallengeTest, ALostChallengeStillAdvancesAndKeepingItPaysOnceWhateverTheAd) {
  struct Case {
    const char* name;
    bool adReady;
    bool completed;
    int paid;
  };
  // Here the ad decides the whole reward: skipping one that was shown pays nothing, while having
  // none to show still pays 100.
  const Case cases[] = {{"kept with a completed ad", true, true, 100},
                        {"kept, the ad skipped", true, false, 0},
                        {"kept without an ad ready", false, false, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startDue();
    const int before = progress().coins;
    acceptAndGo();
    // One tap a second is slower than the 2 a second that already fails, so the loss does not hang
    // on a narrow margin.
    tapUntilOver(1);
    ASSERT_NE(panel("ChallangeWoodPopUpEndDied"), nullptr);
    // Touches after the end are ordinary: the rolling train ignores them.
    press();
    step();
    release();
    step();
    EXPECT_FLOAT_EQ(train().speed, 0.5f);
    ads_->rewardedReady = c.adReady;
    tap(*panel("ChallangeWoodPopUpEndDied"), "keepButton");
    if (c.adReady) c.completed ? ads_->complete() : ads_->skip();
    // Waits until the train has reached the next piece and settled, so a late or repeated payment
    // would show in the balance checks below.
    ASSERT_TRUE(stepUntil([&] { return game().Level() == 1 && !train().GoingToPath(); }, 10 * kStepsPerSecond));
    EXPECT_EQ(progress().coins, before + c.paid);
    EXPECT_EQ(savedCoins(), before + c.paid);
  }
}

}  // namespace
}  // namespace rc::test
