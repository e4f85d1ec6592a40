// The dummy run: every new piece is tried out with a full-charge launch; a piece whose coins it
// reaches is replaced, at most ten times, never under a train that is charging or running on it.

#include "GameSceneFixture.h"
#include "game/track/DummyTrain.h"
#include "game/track/PathsManager.h"
#include "scenes/GameScene.h"

namespace rc::test {
namespace {

Vec3 positionOf(const Handle<GameObject>& waypoint) { return waypoint.get()->transform().position(); }

// The switch for dummy runs is read from values that outlive a test. It has to be on before the
// base SetUp builds the world, and it is turned off again after the base TearDown so that later
// tests run without dummies.
class DummyRunTest : public GameSceneTest {
 protected:
  void SetUp() override {
    gameSceneValues().dummyRuns = true;
    GameSceneTest::SetUp();
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    gameSceneValues().dummyRuns = false;
  }

  PathsManager& paths() { return *PathsManager::inst(); }

  /// After each report: the replacement joins the previous piece and carries one barricade.
  void checkEveryReplacement() {
    paths().CantFinishPath.attach(nullptr, [this] {
      // Counted before the checks, because a failed ASSERT leaves only this callback and the test
      // goes on.
      ++reports_;
      ASSERT_FALSE(paths().currentWaypoints.empty());
      EXPECT_EQ(positionOf(paths().currentWaypoints.front()), positionOf(paths().previousWaypoints.back()))
          << "replacement " << paths().replacementsOfNewest() << " keeps the joint";
    });
  }

  int reports_ = 0;
};

TEST_F(DummyRunTest, AWaitingTrainsPieceIsReplacedTenTimesEachJoiningThePreviousPiece) {
  checkEveryReplacement();
  TrackPathHolder* before = train().Path();
  // 750 frames of 0.02 s are 15 s, enough for all ten replacements to be used up.
  step(50 * 15);
  EXPECT_EQ(paths().replacementsOfNewest(), 10);
  EXPECT_GE(reports_, 10) << "with the default tuning a full charge reaches every piece's coins";
  EXPECT_NE(train().Path(), before) << "the waiting train stands on the replacement";
  EXPECT_EQ(findObjectsWithTag("barikada").size(), 1u);
  EXPECT_EQ(findObjectsWithTag("dummyTrain").size(), 1u);
}

TEST_F(DummyRunTest, TheDummyNeverPassesTheEndOfItsPiece) {
  // With no replacements allowed the first piece stays, and the dummy can run all the way to its
  // end.
  paths().maxReplacements = 0;
  step(50 * 5);
  const auto dummies = findObjectsWithTag("dummyTrain");
  ASSERT_FALSE(dummies.empty());
  for (GameObject* object : dummies) {
    const DummyTrain& dummy = *object->getComponent<DummyTrain>();
    EXPECT_FALSE(dummy.currentSpeed() > 0);
    EXPECT_GT(dummy.travelled(), dummy.Path()->length()) << "a full charge runs past a default piece";
    // The travelled distance goes on past the length of the piece, while the position is held at
    // the end point.
    EXPECT_EQ(object->transform().position(), dummy.Path()->pointAtTime(1, EndOfPath::Stop));
  }
}

TEST_F(DummyRunTest, APieceThePlayerIsChargingForIsKept) {
  press();
  step();
  TrackPathHolder* charging = train().Path();
  // Three seconds of holding would be time for replacements if the charge did not prevent them.
  step(50 * 3);
  EXPECT_EQ(paths().replacementsOfNewest(), 0);
  EXPECT_EQ(train().Path(), charging);
  release();
  step();
  EXPECT_TRUE(train().Moving());
  step(50 * 2);
  EXPECT_EQ(train().Path(), charging) << "nor is the piece under a running train";
}

TEST_F(DummyRunTest, EachNewLevelStartsItsOwnCountAndTheRunGoesOn) {
  checkEveryReplacement();
  for (int level = 1; level <= 3; ++level) {
    step(50 * 12);
    ASSERT_LE(paths().replacementsOfNewest(), 10);
    charge(20);
    // The flag takes the place of a real pickup: a stop without a coin would end the run and no
    // level would follow.
    game().setPickedCoin(true);
    ASSERT_TRUE(stepUntil([&] { return game().Level() == level; }));
    EXPECT_EQ(paths().replacementsOfNewest(), 0) << "a new piece, a new count";
    // The next charge must wait until the train has moved over to its new piece.
    ASSERT_TRUE(stepUntil([&] { return !train().GoingToPath(); }));
  }
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMERUNNING);
}

}  // namespace
}  // namespace rc::test
