/*
 * Plays runs on the game scene in steps of 0.02 s and checks the chain from input to result: the
 * charge sets the launch speed, the speed sets where the train rests, and a picked coin at rest
 * decides between the next level and the game over. Other tests call the controller directly to
 * check bonuses, combos, queued panels, restarts and HUD texts. Listeners are attached to the
 * scene's event hubs, which a reload replaces, so they have to be attached anew after each start.
 * The last test needs no scene and checks the charge bar's colours alone.
 */
#include <cmath>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "game/flow/ChargeBarColor.h"
#include "game/track/TrackPathHolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SaveSystem.h"

namespace rc::test {
namespace {

struct LaunchCase {
  const char* name;
  // How many steps the touch is held; each adds 0.02 to the charge on the way up and takes 0.02
  // off on the way down.
  int steps;
  float speed;  // 0.5 + 2.8 × charge / 1.5, the charge worked out along the swing by hand
};

TEST_F(GameSceneTest, LaunchSpeedFollowsTheChargeAtReleaseAcrossTheSwing) {
  const LaunchCase cases[] = {
      {"no charge", 0, 0.5f},                // charge 0: the base speed
      {"mid", 37, 1.881333f},                // 37 × 0.02 = 0.74
      {"top of the swing", 76, 3.337333f},   // 1.52: one step past the top, not turned yet
      {"back down", 120, 1.694667f},         // turned to 1.5 in step 77, then 43 steps down: 0.64
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    startWorld();
    // Fetched again for each case, since startWorld() replaces the scene and the train in it.
    TrainController& t = train();
    charge(c.steps);
    EXPECT_TRUE(t.Moving());
    // The launch step already slowed the train once, by 1 × 0.02.
    EXPECT_NEAR(t.speed + 0.02f, c.speed, 1e-4f);
  }
}

TEST_F(GameSceneTest, TheTrainRunsAboutSpeedSquaredOverTwoBeforeItRests) {
  TrainController& t = train();
  charge(37);
  // The launch step has already taken one slowdown off the speed, so it is added back to get the
  // speed at release.
  const float launch = t.speed + t.decreaseSpeed * 0.02f;
  ASSERT_TRUE(stepUntil([&] { return t.speed == 0; }));
  const float expected = launch * launch / (2 * t.decreaseSpeed);
  // For 37 steps the launch speed is 1.88, so the train should rest near 1.88² / 2 = 1.77. The
  // tolerance is one step's travel at launch speed plus 0.02, here about 0.058, because the train
  // moves in steps and not smoothly.
  EXPECT_NEAR(t.distanceTraveled, expected, launch * 0.02f + 0.02f);
}

struct EventLog {
  std::vector<std::string> entries;
  void attach(Event& e, const std::string& name, GameController& game) {
    // The level is read when the event fires, so an entry also shows whether the level was counted
    // before or after it. The listener keeps references to this log and to the controller, so both
    // must outlive the events.
    e.attach(nullptr, [this, name, &game] { entries.push_back(name + "@" + std::to_string(game.Level())); });
  }
};

TEST_F(GameSceneTest, AStopWithAPickedCoinRollsOnToTheNextPieceAndCountsALevel) {
  EventLog log;
  log.attach(TrainEvents::inst()->FinishedLevel, "FinishedLevel", game());
  log.attach(TrainEvents::inst()->TrainArrived, "TrainArrived", game());
  log.attach(GameEvents::inst()->GameOver, "GameOver", game());
  TrackPathHolder* second = train().Path();
  charge(30);
  // Set by hand, so the outcome does not depend on whether the launch reaches a coin.
  game().setPickedCoin(true);
  ASSERT_TRUE(stepUntil([&] { return train().speed == 0 && train().WaitingForResult(); }));
  step(16);  // 0.32 s: not yet
  EXPECT_TRUE(log.entries.empty());
  step();
  EXPECT_EQ(log.entries, (std::vector<std::string>{"FinishedLevel@0"}));
  step();
  EXPECT_TRUE(train().GoingToPath());
  // The train rolls on at the base speed, the same as a launch with no charge.
  EXPECT_FLOAT_EQ(train().speed, 0.5f);
  EXPECT_EQ(game().Level(), 1);
  ASSERT_TRUE(stepUntil([&] { return !train().GoingToPath(); }));
  // The level went up between the two events, and the full comparison also rules out a GameOver
  // entry.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"FinishedLevel@0", "TrainArrived@1"}));
  EXPECT_NE(train().Path(), second) << "the train took the new piece's paths";
  EXPECT_TRUE(game().CanPlay());
}

TEST_F(GameSceneTest, AStopWithoutACoinEndsTheRunOnceAndIgnoresTouches) {
  int gameOvers = 0;
  GameEvents::inst()->GameOver.attach(nullptr, [&] { ++gameOvers; });
  // 10 steps charge 0.2, for a speed of about 0.87 and a rest near 0.38, short of the coins.
  charge(10);
  ASSERT_TRUE(stepUntil([&] { return train().speed == 0 && train().WaitingForResult(); }));
  // 17 × 0.02 = 0.34 s, just past the wait between the stop and its result.
  step(17);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEOVER);
  step(100);
  EXPECT_EQ(gameOvers, 1) << "no second check for the same stop";
  const float restedAt = train().distanceTraveled;
  charge(20);
  EXPECT_FALSE(train().stisknuto);
  EXPECT_FLOAT_EQ(train().distanceTraveled, restedAt) << "touches after game over do nothing";
  EXPECT_EQ(game().Level(), 0);
  EXPECT_FLOAT_EQ(progress().maxScore, 0) << "a run with score 0 leaves the best alone";
}

TEST_F(GameSceneTest, PauseAndResumeLeadToTheMenuAndTheNextChargeStartsTheRunAgain) {
  int started = 0;
  GameEvents::inst()->GameStarted.attach(nullptr, [&] { ++started; });
  // Resuming goes to the menu state and not back to running, so it takes a new charge to start the
  // run.
  game().invokePause();
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEPAUSE);
  charge(5);
  EXPECT_FALSE(train().Moving()) << "no charging while paused";
  game().invokeResume();
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEMENU);

  press();
  // The touch is held for three steps, yet the start event must come once.
  step(3);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMERUNNING);
  release();
  step();
  ASSERT_TRUE(train().Moving());
  const float before = train().distanceTraveled;
  game().invokePause();
  step(5);
  EXPECT_GT(train().distanceTraveled, before) << "a pause does not halt a launched train";
  game().invokeResume();
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEMENU);
  game().setPickedCoin(true);
  // All three conditions are needed: the level is counted while the train still rolls, and a
  // charge can begin only once it has arrived.
  ASSERT_TRUE(stepUntil([&] { return !train().GoingToPath() && !train().Moving() && game().Level() == 1; }));
  charge(5);
  EXPECT_EQ(started, 2) << "resuming leads to the menu, so the run starts again";
}

// Counts the queued panels that appear over time and the most on screen at once.
struct PanelCounter {
  int seen = 0;
  int most = 0;
  // A handle rather than a pointer: if a new panel happened to get the address of a destroyed one,
  // the handle would be invalid and the panel would still be counted.
  Handle<GameObject> current;
  // Must be called once per step, or a panel could come and go unnoticed. Just the first panel
  // found is compared, so panels shown together are caught by most and not by seen.
  void look() {
    const std::vector<GameObject*> shown = findObjectsWithTag("popup");
    most = std::max(most, static_cast<int>(shown.size()));
    if (!shown.empty() && (!current.isValid() || current.get() != shown.front())) {
      ++seen;
      current = shown.front();
    }
  }
};

TEST_F(GameSceneTest, EveryLevelBeyondTheBestPaysABonusAndIsSaved) {
  progress().maxScore = 5;
  // With a best of 5, levels 1 to 5 pay nothing and levels 6, 7 and 8 pay 100 each, which gives
  // the 300 below.
  for (int level = 1; level <= 8; ++level) game().generateNextLevel(false);
  EXPECT_FLOAT_EQ(progress().maxScore, 8);
  EXPECT_EQ(progress().coins, 300);
  EXPECT_EQ(ui().currentHighscoreText, "NEW BEST");
  PanelCounter panels;
  // 1500 steps are 30 seconds, time for three panels to show one after another.
  for (int i = 0; i < 1500; ++i) {
    panels.look();
    step();
  }
  EXPECT_EQ(panels.seen, 3);
  EXPECT_EQ(panels.most, 1);
  EXPECT_FALSE(game().ShowingPopup);
  // A new start has to find the best and the coins in the save.
  startWorld();
  EXPECT_FLOAT_EQ(progress().maxScore, 8);
  EXPECT_EQ(progress().coins, 300);
}

TEST_F(GameSceneTest, CombosPayFromTheThirdFullPieceAndABreakResetsThem) {
  const int start = progress().coins;
  // A full piece has three coins. The first two in a row pay nothing, the third pays 5 and the
  // fourth 10; the piece with 2 breaks the row, so the last one counts as the first of a new
  // combo.
  const int picks[] = {3, 3, 3, 3, 2, 3};
  const int paid[] = {0, 0, 5, 10, 0, 0};
  for (size_t i = 0; i < std::size(picks); ++i) {
    SCOPED_TRACE(i);
    const int before = progress().coins;
    // Set before each call, because Combo() puts the number back to 0.
    game().PickedCoinNumber = picks[i];
    game().Combo();
    EXPECT_EQ(progress().coins - before, paid[i]);
    EXPECT_EQ(game().PickedCoinNumber, 0);
  }
  EXPECT_EQ(game().ComboCounter, 1);
  EXPECT_EQ(progress().coins - start, 15);
}

TEST_F(GameSceneTest, TwoPopUpsQueuedInOneFrameNeverShowTogether) {
  game().spustCorutinu(game().ComboPopUp);
  game().spustCorutinu(game().ComboPopUp);
  PanelCounter panels;
  for (int i = 0; i < 1000; ++i) {
    step();
    panels.look();
  }
  EXPECT_EQ(panels.most, 1);
  // The second panel waits its turn and is not dropped.
  EXPECT_EQ(panels.seen, 2);
}

TEST_F(GameSceneTest, ARestartReloadsTheSceneAndKeepsTheProgressStore) {
  ProgressHandler* store = &progress();
  store->coins = 77;
  for (int i = 0; i < 100; ++i) {
    Handle<GameEvents> hub = GameEvents::inst();
    Handle<GameController> controller = GameController::inst();
    game().invokeRestart();
    // The old hub must be gone and a new one present. Checking just for a hub would succeed at
    // once with the old one.
    ASSERT_TRUE(stepUntil([&] { return !hub.isValid() && GameEvents::inst(); }, 100));
    step();
    EXPECT_FALSE(controller.isValid());
    ASSERT_NE(GameController::inst(), nullptr);
    EXPECT_EQ(TrainController::inst()->gameObject().world().activeScene(), sceneIndex(SceneIndexes::GAME));
    EXPECT_EQ(game().GameStatus(), StatusMW::GAMEMENU);
    EXPECT_EQ(game().Level(), 0);
  }
  EXPECT_EQ(&progress(), store);
  EXPECT_EQ(progress().coins, 77);
}

TEST_F(GameSceneTest, HudTextsShowScoreBestAndNewBest) {
  progress().maxScore = 12;
  game().setLevel(3);
  ui().updateUI();
  EXPECT_EQ(ui().scoreText->text, "- 3 -");
  EXPECT_EQ(ui().gameOverScoreText->text, "SCORE: 3");
  EXPECT_EQ(ui().highScoreText->text, "YOUR BEST: 12");
  // A text set here takes the place of the best score and gets an exclamation mark.
  ui().currentHighscoreText = "NEW BEST";
  ui().updateUI();
  EXPECT_EQ(ui().highScoreText->text, "NEW BEST!");
}

TEST(ChargeBarColour, BandsSplitAtExactly033And066) {
  struct Case {
    // Kept as a double: 0.33 as a float is slightly above 0.33 and would fall into the next band.
    // Both limits belong to the lower band. A challenge swaps the outer two colours and keeps the
    // middle one, and prep gives the first colour at either end.
    double fill;
    bool challenge, prep;
    const char* colour;
  } cases[] = {
      {0.33, false, false, "#7bed9f"}, {0.3300001, false, false, "#eccc68"}, {0.66, false, false, "#eccc68"},
      {0.6600001, false, false, "#ff7f50"}, {0.2, true, false, "#ff7f50"}, {0.9, true, false, "#7bed9f"},
      {0.5, true, false, "#eccc68"}, {0.1, false, true, "#7bed9f"}, {0.9, false, true, "#7bed9f"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(ChargeBarColor::colourFor(c.fill, c.challenge, c.prep), c.colour) << c.fill;
  }
}

}  // namespace
}  // namespace rc::test
