/*
 * Runs the train, coin and game controllers together and checks what happens to a piece's coins
 * and barricade, and how a run ends. wireRun connects the events first; the tests then start the
 * train with a press and a release, and step until its stop check is waiting. Counters show that
 * each ending is reported once.
 */
#include "game/coins/CoinScene.h"

namespace rc::test {
namespace {

class TrainAndCoins : public CoinScene {
 protected:
  TrainController& controller() { return *TrainController::inst(); }
  // The listeners the game scene attaches for a run.
  void wireRun() {
    GameController& g = game();
    events_->GameStarted.attach(&g, &GameController::gameStarted);
    events_->GameOver.attach(&g, &GameController::gameOver);
    events_->GameOver.attach(nullptr, [this] { ++gameOvers; });
    trainEvents().TrainCrashed.attach(&controller(), &TrainController::StopTrain);
    trainEvents().TrainCrashed.attach(&g, &GameController::gameOver);
    // Shares its counter with the GameOver listener, so a crash that also raised GameOver would
    // count two. Expecting 1 covers both ways of ending.
    trainEvents().TrainCrashed.attach(nullptr, [this] { ++gameOvers; });
    trainEvents().FinishedLevel.attach(nullptr, [this] { ++finished; });
  }
  int gameOvers = 0;
  int finished = 0;
};

TEST_F(TrainAndCoins, GoingOnAfterAStopClearsTheCoinsAndTheBarricade) {
  generateAt(3);
  ASSERT_EQ(allCoins().size(), 3u);
  // Handles can still be asked about an object after it is destroyed, which raw pointers cannot.
  std::vector<Handle<GameObject>> before;
  for (GameObject* coin : allCoins()) before.push_back(coin->handle());
  before.push_back(findBarricade()->handle());
  controller().showMustGoOn();
  step();
  // The next piece brings coins and a barricade of its own; none of this piece's are left.
  for (const Handle<GameObject>& old : before) EXPECT_FALSE(old.isValid());
}

TEST_F(TrainAndCoins, AChallengeReplacesTheCoinsWithOneJustInFrontOfTheBarricade) {
  generateAt(3);
  controller().StartChallenge();
  step();
  std::vector<GameObject*> left = allCoins();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->tag(), "coin");
  // The coin belongs 0.05 before the end of the path, measured in path time.
  const float time = difficulty().currentTrackLength - 0.05f;
  EXPECT_LT(glm::distance(left[0]->transform().position(), currentPath().pointAtTime(time, EndOfPath::Loop) +
                                                               Vec3(0, CoinManager::kCoinLift, 0)),
            1e-5f);
  EXPECT_NE(findBarricade(), nullptr);
}

TEST_F(TrainAndCoins, ACrashWhileTheStopCheckWaitsEndsTheRunOnceAndTheTrainDoesNotGoOn) {
  wireRun();
  generateAt(3);
  // Press and release fall in separate frames, so the controller sees the input held for one frame
  // before it ends.
  controller().moveInput(true);
  step();
  controller().moveInput(false);
  step();
  ASSERT_TRUE(controller().Moving());
  game().setPickedCoin(true);  // a coin of the piece was picked: the check would send it on
  // The crash has to come after the train has stopped but before the check decides.
  ASSERT_TRUE(stepUntilWaiting());
  touch(*findBarricade());
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEOVER);
  // Thirty frames are 0.6 s. With a coin picked, a check that still ran would finish the level,
  // which the zero below rules out.
  step(30);  // past the check's 0.33 s
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(controller().GoingToPath());
  EXPECT_EQ(game().Level(), 3);
}

TEST_F(TrainAndCoins, AStopWithoutACoinEndsTheRunOnce) {
  wireRun();
  controller().moveInput(true);
  step();
  controller().moveInput(false);
  step();
  ASSERT_TRUE(stepUntilWaiting());
  // No coin was marked as picked, so here the check itself ends the run, with no crash involved.
  step(30);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEOVER);
}

}  // namespace
}  // namespace rc::test
