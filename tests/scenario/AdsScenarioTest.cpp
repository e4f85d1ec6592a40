// The rewarded and interstitial ads in the game scene, with an ad service whose answers each test
// chooses: the offers of a run's start, the coins offer, the continue, the challenge payments and
// the interstitial at game over.

#include <memory>
#include <string>

#include <functional>

#include "AdServiceDouble.h"
#include "GameSceneFixture.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "game/coins/CoinManager.h"
#include "progress/SaveSystem.h"
#include "services/ads/AdRewardsManager.h"
#include "services/ads/CoinsReward.h"
#include "services/ads/HideIfNoRewardAd.h"

namespace rc::test {
namespace {

// Scenario fixture: the ad service double is installed while the world is built, and a test then
// steers its answers through ads_, moves time on with step() and compares the live balance and
// counters in progress() with those read back from disk by saved().
class AdsScenarioTest : public GameSceneTest {
 protected:
  // The raw pointer is taken before the move, which leaves `service` empty. The world owns the
  // double from then on, so ads_ is valid only as long as that world.
  void addServices(World& world) override {
    auto service = std::make_unique<AdServiceDouble>();
    ads_ = service.get();
    ads_->rewardedReady = rewardedReadyAtStart_;
    world.addSystem(std::move(service));
  }

  /// A new process whose saved counters are those given, and whose first frame has run.
  void startWithCounters(int coinsAd, int interstitial, int challenge) {
    // The counters go in between building the world and its first frame, because the run-start
    // offer is decided from them once frames run. Set after step(), they would come too late for
    // that offer.
    buildWorld();
    progress().games_since_reward_ad_1 = coinsAd;
    progress().games_since_reward_ad_2 = interstitial;
    progress().games_since_reward_ad_3 = challenge;
    step();
  }

  AdRewardsManager& manager() { return *AdRewardsManager::inst(); }
  // Null when no coins panel is in the scene, which is how the tests tell whether the offer is up.
  CoinsReward* offer() { return world().findObjectOfType<CoinsReward>(); }
  // Counts popups whose name begins with `name`: rfind from position 0 can match only at the
  // start. "RewardPopUpCoins" therefore does not count a "CustomRewardPopUpCoins", and an empty
  // name counts every popup.
  int popups(const std::string& name) {
    int n = 0;
    for (GameObject* p : world().findWithTag("popup")) n += p->name().rfind(name, 0) == 0;
    return n;
  }
  // Reads the save file anew on each call, so it shows what reached the disk and not the live
  // store. A save must exist, since the result is dereferenced unchecked.
  ProgressData saved() { return *SaveSystem::LoadProgress(); }

  /// Presses and releases the pointer on `button`, as a player's tap.
  void tap(const Button& button) {
    // The button's position is in canvas units and the pointer's in pixels: at a scale factor of
    // 2, a button at (100, 50) is pressed at (200, 100).
    const Vec2 pixel = button.position * button.canvas()->scaleFactor();
    Input::pointerDown(pixel);
    // Press and release get a frame of their own, so the UI sees the button go down before it
    // comes up.
    step();
    Input::pointerUp(pixel);
    step();
  }
  // The child must exist and carry a Button; neither lookup is checked.
  Button& childButton(GameObject& root, const char* name) {
    return *root.transform().find(name)->gameObject().getComponent<Button>();
  }
  GameObject& continueOffer() { return *ui().watchAdButton.get(); }

  /// Ends the run by a crash after coins were picked: the game-over screen follows a second later.
  void crash() {
    // A failed ASSERT in here leaves only this helper, not the calling test, which would carry on
    // with its next line.
    charge(74);
    ASSERT_TRUE(stepUntil([&] { return game().GameStatus() == StatusMW::GAMEOVER; }));
    // Waits out the delay between the GAMEOVER status and its screen, which has to be up before a
    // test can tap on it.
    step(51);
    ASSERT_TRUE(ui().GameIsOverUI.get()->activeInHierarchy());
  }

  // Read only while a world is being built. A test that wants no ad at the first frame sets it and
  // then builds a new world; changing ads_->rewardedReady acts on the current one.
  bool rewardedReadyAtStart_ = true;
  AdServiceDouble* ads_ = nullptr;
};

// One row of the run-start table: the two counters, whether challenges are on, the number the
// random draw would give, and the offer that must follow.
struct OfferRule {
  const char* name;
  int coinsCounter, challengeCounter;
  bool challengesOn;
  float draw;
  RunStartOffer expected;
};

// Asks the rule directly, without running frames. A counter is due on reaching its threshold (25
// is due, 24 is not), and when both are due a draw up to and including 0.5 means coins and
// anything above it the challenge.
TEST_F(AdsScenarioTest, TheRunStartOfferFollowsTheCountersAndTheDraw) {
  AdRewardsManager& rules = manager();
  // Set here so that the table's numbers hold whatever thresholds the scene itself uses.
  rules.gamesForCoinsAd = 25;
  rules.gamesForChallenge = 20;
  const OfferRule cases[] = {
      {"both due, a draw of exactly 0.5", 25, 20, true, 0.5f, RunStartOffer::Coins},
      {"both due, a draw above 0.5", 30, 40, true, 0.5001f, RunStartOffer::Challenge},
      {"both due, a draw of 1", 25, 20, true, 1.0f, RunStartOffer::Challenge},
      {"both due, a draw of 0", 25, 20, true, 0.0f, RunStartOffer::Coins},
      {"only the coins offer due", 25, 19, true, 1.0f, RunStartOffer::Coins},
      {"only the challenge due", 24, 20, true, 0.0f, RunStartOffer::Challenge},
      {"challenges off", 25, 99, false, 1.0f, RunStartOffer::Coins},
      {"challenges off, coins not due", 24, 99, false, 1.0f, RunStartOffer::None},
      {"nothing due", 24, 19, true, 0.5f, RunStartOffer::None},
  };
  for (const OfferRule& c : cases) {
    SCOPED_TRACE(c.name);
    progress().games_since_reward_ad_1 = c.coinsCounter;
    progress().games_since_reward_ad_3 = c.challengeCounter;
    int draws = 0;
    // The draw is passed as a callback, which lets the test both fix its result and count how
    // often it is asked for.
    EXPECT_EQ(rules.runStartOffer(progress(), c.challengesOn, [&] { ++draws; return c.draw; }), c.expected);
    // A number is drawn only to choose between two due offers.
    EXPECT_EQ(draws, c.coinsCounter >= 25 && c.challengesOn && c.challengeCounter >= 20 ? 1 : 0);
  }
}

// All counters are far past due, so the missing ad is the only thing that holds the offers back.
// The counters must keep their 100: an offer that was not made is not used up.
TEST_F(AdsScenarioTest, WithoutAReadyAdARunMakesNoOfferAndKeepsTheCounters) {
  rewardedReadyAtStart_ = false;
  // The flag has to be set before this call, which builds the world and with it a new double.
  startWithCounters(100, 100, 100);
  step(5);
  EXPECT_EQ(offer(), nullptr);
  EXPECT_EQ(progress().games_since_reward_ad_1, 100);
  EXPECT_EQ(progress().games_since_reward_ad_3, 100);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEMENU);
  EXPECT_TRUE(game().CanPlay());
}

TEST_F(AdsScenarioTest, ADueCoinsOfferHoldsTheGameAndResetsItsCounterInTheSave) {
  startWithCounters(25, 3, 0);
  // Fatal, because the lines below dereference the panel.
  ASSERT_NE(offer(), nullptr);
  EXPECT_EQ(manager().CURRENT_AD_REWARD, CurrentAdReward::COINS);
  EXPECT_EQ(offer()->CoinsAmount, 250);
  EXPECT_EQ(offer()->coinsText.get()->text, "250");
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEPAUSE);
  EXPECT_FALSE(game().CanPlay());
  // The reset is on disk while the offer is still open, before the player has answered it.
  EXPECT_EQ(saved().games_since_reward_ad_1, 0);
  // The challenge was not due (0 of 20): its counter stays.
  EXPECT_EQ(progress().games_since_reward_ad_3, 0);
  EXPECT_FALSE(ui().GameIsPauseUI.get()->activeSelf()) << "an offer is no pause screen";
}

TEST_F(AdsScenarioTest, TheChallengeOfferIsNeverMadeWithoutItsPanel) {
  buildWorld();
  // Cleared before the first frame, in which the offer would be made. The 500 must survive, since
  // a challenge that cannot be shown must not use up its counter.
  game().ChallangeWoodPopUp = {};  // a scene without the challenge's panel
  progress().games_since_reward_ad_1 = 0;  // 0 of 25: only the challenge would be due
  progress().games_since_reward_ad_3 = 500;
  step();
  EXPECT_EQ(offer(), nullptr);
  EXPECT_EQ(progress().games_since_reward_ad_3, 500);
  EXPECT_TRUE(game().CanPlay());
}

// What the player and the ad service do with an open coins offer. Declined and WatchWithoutAd have
// their own branch in the switch below; the other four press the watch button and differ in what
// the service reports.
enum class Answer { Completed, CompletedTwice, CompletedWithNothingPending, Skipped, Declined, WatchWithoutAd };

struct CoinsCase {
  const char* name;
  Answer answer;
  int coinsPaid;
  bool rewardShown;
};

// Whatever the answer, the panel must go, the pending reward return to NONE and the game leave its
// pause; only a completion with the reward still pending adds the 250 coins.
TEST_F(AdsScenarioTest, TheCoinsOfferPaysOnceOnlyForACompletedAdAndAlwaysResumes) {
  const CoinsCase cases[] = {
      {"watched to the end", Answer::Completed, 250, true},
      {"a completion reported twice", Answer::CompletedTwice, 250, true},
      {"a completion while nothing is pending", Answer::CompletedWithNothingPending, 0, false},
      {"skipped", Answer::Skipped, 0, false},
      {"declined", Answer::Declined, 0, false},
      {"watch pressed when no ad is ready", Answer::WatchWithoutAd, 0, false},
  };
  for (const CoinsCase& c : cases) {
    SCOPED_TRACE(c.name);
    startWithCounters(25, 0, 0);
    step();
    CoinsReward* panel = offer();
    ASSERT_NE(panel, nullptr);
    GameObject& root = panel->gameObject();
    // Taken anew for each case: the save outlives the rebuilt world, so the 250 paid in one case
    // are already in the next one's balance.
    const int before = progress().coins;
    log::Capture logged;
    switch (c.answer) {
      case Answer::Declined: tap(childButton(root, "declineButton")); break;
      case Answer::WatchWithoutAd:
        // The ad is withdrawn only after the panel has opened, because without a ready ad there
        // would have been no offer.
        ads_->rewardedReady = false;
        tap(childButton(root, "watchButton"));
        break;
      default:
        tap(childButton(root, "watchButton"));
        EXPECT_EQ(ads_->rewardedShows, 1);
        // Clearing the pending reward while the ad is on screen makes the completion arrive with
        // nothing to pay for.
        if (c.answer == Answer::CompletedWithNothingPending) manager().CURRENT_AD_REWARD = CurrentAdReward::NONE;
        c.answer == Answer::Skipped ? ads_->skip() : ads_->complete();
        if (c.answer == Answer::CompletedTwice) ads_->complete();
        break;
    }
    // Gives the panel, the reward popup and the save time to settle before they are checked.
    step(30);
    EXPECT_EQ(progress().coins - before, c.coinsPaid);
    EXPECT_EQ(saved().coins - before, c.coinsPaid);
    EXPECT_EQ(logged.count("Coins reward done"), c.coinsPaid > 0 ? 1 : 0);
    EXPECT_EQ(popups("RewardPopUpCoins"), c.rewardShown ? 1 : 0);
    if (c.answer == Answer::CompletedWithNothingPending) {
      EXPECT_TRUE(logged.contains("Coins reward FAIL NONE"));
    }
    if (c.answer == Answer::Skipped) {
      EXPECT_TRUE(logged.contains("Rewarded ad was skipped. The user should NOT be rewarded."));
    }
    EXPECT_EQ(offer(), nullptr) << "the panel goes when the offer ends";
    EXPECT_EQ(manager().CURRENT_AD_REWARD, CurrentAdReward::NONE);
    EXPECT_EQ(game().GameStatus(), StatusMW::GAMEMENU);
    EXPECT_TRUE(game().CanPlay());
  }
}

// The first level of a run leaves the counters alone and later ones add one to all three: levels
// 1, 2, 3 and 4 give 0, 1, 2 and 3.
TEST_F(AdsScenarioTest, TheCountersCountEveryLevelFromTheSecondOfARun) {
  startWithCounters(0, 0, 0);  // 0 of 25: no coins offer
  for (int level = 1; level <= 4; ++level) {
    game().generateNextLevel(true);
    const int expected = level >= 2 ? level - 1 : 0;
    EXPECT_EQ(progress().games_since_reward_ad_1, expected) << "level " << level;
    EXPECT_EQ(progress().games_since_reward_ad_2, expected);
    EXPECT_EQ(progress().games_since_reward_ad_3, expected);
  }
}

// Goes through a whole continue: crash, tap, completion, the train moving to the next level, then
// a second crash in the same run.
TEST_F(AdsScenarioTest, AContinueIsOfferedOncePerRunAndTheRunGoesOnFromItsLevel) {
  crash();
  const int level = game().Level();
  EXPECT_TRUE(continueOffer().activeInHierarchy());
  tap(childButton(continueOffer(), "continueButton"));
  EXPECT_TRUE(game().WatchedAd());
  EXPECT_EQ(ads_->rewardedShows, 1);
  EXPECT_EQ(manager().CURRENT_AD_REWARD, CurrentAdReward::CONTINUE);
  EXPECT_FALSE(continueOffer().activeSelf()) << "the button goes once pressed";
  log::Capture logged;
  ads_->complete();
  ads_->complete();  // a second notice continues nothing more
  EXPECT_EQ(logged.count("Rewarded ad has completed. The user should be rewarded now."), 1);
  EXPECT_EQ(manager().CURRENT_AD_REWARD, CurrentAdReward::NONE);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMERUNNING);
  // The train is sent on to the next piece and waits there for the next launch.
  ASSERT_TRUE(stepUntil([&] { return train().WaitingForResult() == false && !train().GoingToPath() && game().Level() == level + 1; }));
  step(60);
  EXPECT_FALSE(ui().GameIsOverUI.get()->activeSelf()) << "the screen went with its unseen buttons";
  // The next game over of the run offers no continue, though an ad is ready.
  crash();
  EXPECT_FALSE(continueOffer().activeSelf());
  // Called directly, past the hidden button: the run itself must refuse a second continue, so the
  // count of shown ads stays at 1.
  game().GameContinued();
  EXPECT_EQ(ads_->rewardedShows, 1);
}

// A crash stops the train at the barricade, at the end of its piece: after the continue it reaches
// the next piece while the game-over screen is still animating away, and the player's next tap —
// where RESTART was — must launch the train, not throw the continued run away.
TEST_F(AdsScenarioTest, TheFirstTapAfterAContinueFromACrashLaunchesTheTrain) {
  crash();
  const int level = game().Level();
  tap(childButton(continueOffer(), "continueButton"));
  ads_->complete();
  // Stops at the first frame in which the train stands ready on the next level, to catch the
  // moment when the game-over screen is still there.
  ASSERT_TRUE(stepUntil([&] {
    return game().CanPlay() && !train().GoingToPath() && !train().Moving() && game().Level() == level + 1;
  }));
  GameObject& over = *ui().GameIsOverUI.get();
  // Guards the setup: if the screen had already gone, the tap below would prove nothing about
  // RESTART.
  ASSERT_TRUE(over.activeSelf()) << "the train waits before the screen has gone: the tap lands on it";
  Button& restart = childButton(over, "restartButton");
  ASSERT_TRUE(restart.gameObject().activeInHierarchy());
  tap(restart);  // a quick launch, right where RESTART shows
  EXPECT_TRUE(train().Moving()) << "the tap launched the train";
  EXPECT_FALSE(game().sceneChanging()) << "the tap restarted the run";
  // Runs on for a while, so that a restart that only begins some frames after the tap would show
  // up too.
  step(120);
  EXPECT_FALSE(game().sceneChanging());
  EXPECT_EQ(game().Level(), level + 1);
}

// Pressing the button is what uses up the run's continue, not the ad's completion: after the skip
// WatchedAd() is still true and the offer stays hidden.
TEST_F(AdsScenarioTest, ASkippedContinuePaysNothingAndIsNotOfferedAgain) {
  crash();
  tap(childButton(continueOffer(), "continueButton"));
  ads_->skip();
  step(30);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEOVER);
  EXPECT_TRUE(game().WatchedAd());
  EXPECT_EQ(manager().CURRENT_AD_REWARD, CurrentAdReward::NONE);
  EXPECT_FALSE(continueOffer().activeSelf());
}

TEST_F(AdsScenarioTest, WithoutAReadyAdTheGameOverScreenHasNoContinue) {
  // The world is already running, so this changes the answer for the game-over screen and not for
  // the run's start.
  ads_->rewardedReady = false;
  crash();
  EXPECT_FALSE(continueOffer().activeSelf());
  // A direct call must be refused as well, and a refused continue is not marked as watched.
  game().GameContinued();
  EXPECT_EQ(ads_->rewardedShows, 0);
  EXPECT_FALSE(game().WatchedAd());
}

TEST_F(AdsScenarioTest, AContinueThatReportsBackInTheNextRunContinuesNothing) {
  crash();
  tap(childButton(continueOffer(), "continueButton"));
  game().restartGame();  // the ad never reported back; the player restarts
  // inst() is tested first because there may be no controller while the scene reloads; the &&
  // stops before it is dereferenced.
  ASSERT_TRUE(stepUntil([&] { return GameController::inst() && GameController::inst()->Level() == 0 && !game().WatchedAd() && game().CanPlay(); }));
  step(5);
  EXPECT_EQ(manager().CURRENT_AD_REWARD, CurrentAdReward::CONTINUE) << "the pending reward outlives the run";
  ads_->complete();
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEMENU);
  EXPECT_EQ(manager().CURRENT_AD_REWARD, CurrentAdReward::NONE);
  // Leaves time for a wrongly granted continue to send the train on, which would raise the level
  // above 0.
  step(100);
  EXPECT_EQ(game().Level(), 0) << "the new run was not sent on";
}

// `shownAmount` is the figure on the popup, not the coins added: both rewards add 100 to the
// balance on completion, while the doubled one shows 200.
struct ChallengeCase {
  const char* name;
  CurrentAdReward pending;
  int shownAmount;
};

TEST_F(AdsScenarioTest, AChallengeAdPaysItsRewardOncePerCompletion) {
  const ChallengeCase cases[] = {{"double reward", CurrentAdReward::DOUBLECHALLENGE, 200},
                                 {"kept reward", CurrentAdReward::FAILEDCHALLENGE, 100}};
  for (const ChallengeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case, so that the popup of the case before is not counted.
    startWorld();
    const int before = progress().coins;
    // Set by hand in place of playing a challenge. The first completion takes it back to NONE, so
    // the second finds nothing to pay.
    manager().CURRENT_AD_REWARD = c.pending;
    ads_->complete();
    ads_->complete();
    EXPECT_EQ(manager().CURRENT_AD_REWARD, CurrentAdReward::NONE);
    step(30);
    EXPECT_EQ(progress().coins - before, 100);
    EXPECT_EQ(saved().coins - before, 100);
    ASSERT_EQ(popups("CustomRewardPopUpCoins"), 1);
    GameObject* popup = world().findWithTag("popup").front();
    EXPECT_EQ(popup->transform().find("amount")->gameObject().getComponent<Text>()->text, std::to_string(c.shownAmount));
  }
}

// Every way coins are paid stops at the largest int on a balance of 2,147,483,600: the balance is
// saved so and is still there at the next start (a sum that wrapped was saved negative and set to
// 0 as the save was read).
TEST_F(AdsScenarioTest, EveryCoinSourceOnABalanceNearTheTopStopsAtTheLargestInt) {
  const struct {
    const char* source;
    std::function<void()> pay;
    // Leaves room for 47 coins below the largest int, 2,147,483,647, so a source has to pay at
    // least that much to reach it. The single coin starts at the very top instead, where any
    // payment must leave the balance as it is.
    std::int32_t balance = 2147483600;
  } sources[] = {
      {"a coin picked at the top", [&] { CoinManager::inst()->coinPick(false); }, 2147483647},
      {"a big coin picked", [&] { CoinManager::inst()->coinPick(true); }},
      {"the new-best bonus", [&] { game().generateNextLevel(false); }},
      {"a combo", [&] {
         // Puts the combo at its starting count with three coins picked, so that Combo() can be
         // called without playing up to it.
         game().ComboCounter = game().ComboFrom;
         game().PickedCoinNumber = 3;
         game().Combo();
         SaveSystem::SaveProgress(progress());  // a combo is saved with the next save
       }},
      {"the coins offer", [&] {
         tap(childButton(offer()->gameObject(), "watchButton"));
         ads_->complete();
       }},
      {"a doubled challenge", [&] {
         // Replaces the COINS that the open offer left pending, so the completion pays the
         // challenge instead.
         manager().CURRENT_AD_REWARD = CurrentAdReward::DOUBLECHALLENGE;
         ads_->complete();
       }},
      {"a kept challenge", [&] {
         manager().CURRENT_AD_REWARD = CurrentAdReward::FAILEDCHALLENGE;
         ads_->complete();
       }},
  };
  for (const auto& c : sources) {
    SCOPED_TRACE(c.source);
    startWithCounters(25, 0, 0);  // the coins offer is up
    step();
    // Adds the difference to land exactly on the case's balance. It can be negative: after a case
    // that ended at the top, 2147483600 - 2147483647 takes 47 coins away.
    progress().addCoins(c.balance - progress().coins);
    c.pay();
    step(30);
    EXPECT_EQ(progress().coins, 2147483647);
    EXPECT_EQ(saved().coins, 2147483647);
    buildWorld();  // the next start reads the save
    EXPECT_EQ(progress().coins, 2147483647);
  }
}

TEST_F(AdsScenarioTest, NoticesWithNothingPendingPayNothing) {
  const int before = progress().coins;
  ads_->complete();
  ads_->skip();
  step(30);
  EXPECT_EQ(progress().coins, before);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEMENU);
  EXPECT_EQ(popups(""), 0);
}

// `counter` is the interstitial's own counter, and `rewardedReadyAfter` decides whether the
// game-over screen still offers a continue.
struct InterstitialCase {
  const char* name;
  int skins;
  int counter;
  bool rewardedReadyAfter;
  bool shown;
};

// Both conditions must hold: one skin is not enough at a counter of 100000, nor are two skins at
// 14, while two at 15 show the ad. Showing it sets the saved counter to 0; otherwise the counter
// keeps its value.
TEST_F(AdsScenarioTest, TheInterstitialAtGameOverNeedsTwoSkinsAndItsCounter) {
  const InterstitialCase cases[] = {
      {"one skin, however long since the last", 1, 100000, true, false},
      {"two skins, counter below", 2, 14, true, false},
      {"two skins, counter reached", 2, 15, true, true},
      {"two skins, no rewarded ad after it", 2, 15, false, true},
  };
  for (const InterstitialCase& c : cases) {
    SCOPED_TRACE(c.name);
    startWithCounters(0, c.counter, 0);
    // Emptied first, so that the number of skins is exactly the case's and not added to what the
    // loaded save holds.
    progress().boughtSkins = {};
    for (int i = 0; i < c.skins; ++i) progress().boughtSkins.add({i + 1});
    ads_->interstitialShows = 0;
    charge(0);
    // Changed once the run is under way, before the game over that reads it. The interstitial must
    // show either way, as it does not depend on a rewarded ad.
    ads_->rewardedReady = c.rewardedReadyAfter;
    ASSERT_TRUE(stepUntil([&] { return game().GameStatus() == StatusMW::GAMEOVER; }));
    EXPECT_EQ(ads_->interstitialShows, c.shown ? 1 : 0);
    EXPECT_EQ(saved().games_since_reward_ad_2, c.shown ? 0 : c.counter);
    EXPECT_EQ(continueOffer().activeSelf(), c.rewardedReadyAfter);
    ads_->rewardedReady = true;
  }
}

TEST_F(AdsScenarioTest, TheManagerOutlivesTheSceneAndItsReloadedCopyRemovesItself) {
  AdRewardsManager* first = AdRewardsManager::inst();
  // Any value other than NONE would do: it marks the first manager's state, which must still be
  // there after the reload.
  first->CURRENT_AD_REWARD = CurrentAdReward::FAILEDCHALLENGE;
  game().restartGame();
  // The old scene's controller may be at level 0 as well, so the frame count keeps the wait from
  // ending at once.
  ASSERT_TRUE(stepUntil([&] { return GameController::inst() && GameController::inst()->Level() == 0 && world().frameCount() > 40; }));
  step(2);
  EXPECT_EQ(AdRewardsManager::inst(), first);
  int managers = 0;
  for (const auto& root : world().roots()) managers += root->getComponent<AdRewardsManager>() != nullptr;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(first->CURRENT_AD_REWARD, CurrentAdReward::FAILEDCHALLENGE);
  // The surviving manager must point to the new scene's controller, not to the one that went with
  // the old scene.
  EXPECT_EQ(first->game(), static_cast<AdRewardsGame*>(GameController::inst()));
  EXPECT_EQ(ads_->initializeCalls, 1) << "initialised once, by whichever came first";
}

TEST_F(AdsScenarioTest, AWatchButtonWithoutAReadyAdRemovesItself) {
  const Template button{"watch", [](GameObject& root) { root.addComponent<HideIfNoRewardAd>(); }};
  for (bool ready : {true, false}) {
    ads_->rewardedReady = ready;
    GameObject* made = world().instantiate(button, ui().gameObject().transform().position(), kIdentityRotation);
    // Checked with no frame in between: the button must already be marked destroyed when
    // instantiate() returns, and the object can still be asked about it.
    EXPECT_EQ(made->isDestroyed(), !ready);
  }
}

}  // namespace
}  // namespace rc::test
