/*
 * Brings the train into contact with the barricade and checks how often TrainCrashed is raised,
 * how the debris behaves and what is logged. Listeners attached before the touch count the
 * crashes. Steps are 0.02 s, so lifetimes are checked by counting them.
 */
#include <vector>

#include "game/coins/CoinScene.h"
#include "platform/log/Log.h"

namespace rc::test {
namespace {

using Crash = CoinScene;

// Empty when there is no debris. The pointers belong to the debris object and dangle once it is
// destroyed, so they are used only while it exists.
std::vector<GameObject*> debrisPieces() {
  std::vector<GameObject*> pieces;
  if (GameObject* debris = findObject("barricadeDebris")) {
    for (const auto& child : debris->children()) pieces.push_back(child.get());
  }
  return pieces;
}

TEST_F(Crash, TouchingTheBarricadeRaisesTrainCrashedOnceAndBurstsDebrisThatFallsAndGoesAfterFiveSeconds) {
  int crashes = 0;
  trainEvents().TrainCrashed.attach(nullptr, [&crashes] { ++crashes; });
  generateAt(3);
  GameObject& wall = *placed("barikada").front();
  const Vec3 at = wall.transform().position();
  touch(wall);
  EXPECT_EQ(crashes, 1);
  step(3);
  EXPECT_EQ(crashes, 1);  // still touching: no new contact begins

  std::vector<GameObject*> pieces = debrisPieces();
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_NEAR(findObject("barricadeDebris")->transform().position().x, at.x, 1e-5f);
  std::vector<Vec3> early;
  for (GameObject* p : pieces) early.push_back(p->transform().position());
  park();
  step(40);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Vec3 now = pieces[i]->transform().position();
    EXPECT_LT(now.y, early[i].y) << "piece " << i << " falls";
    EXPECT_GT(glm::distance(now, early[i]), 0.1f) << "piece " << i << " flies";
  }
  // Created in the contact step of frame 1 of the touch; gone 5 s (250 steps) later.
  step(250 - 44 - 1);
  // The 44 steps already taken are 1 for the touch, 3 in contact and 40 while falling. This is
  // therefore step 249, and the next two cross the 250 limit.
  EXPECT_NE(findObject("barricadeDebris"), nullptr);
  step(2);
  EXPECT_EQ(findObject("barricadeDebris"), nullptr);
  EXPECT_EQ(placed("barikada").size(), 1u);  // the barricade itself stays
}

TEST_F(Crash, TouchingTheBarricadeAgainIsANewCrash) {
  int crashes = 0;
  trainEvents().TrainCrashed.attach(nullptr, [&crashes] { ++crashes; });
  generateAt(3);
  GameObject& wall = *placed("barikada").front();
  touch(wall);
  // Parking ends the first contact. Without it the second touch would continue the same contact
  // and raise no event.
  park();
  step(2);
  touch(wall);
  EXPECT_EQ(crashes, 2);
}

TEST_F(Crash, ABarricadeRemovedWhileItsContactIsPendingCrashesNothing) {
  // Finishes the level from inside the physics step that also produces the contact, so the
  // barricade is removed before its contact is handled. It fires once per arming.
  struct FinishInStep : Component {
    bool armed = false;
    void fixedUpdate() override {
      if (armed) TrainEvents::inst()->FinishedLevel.invoke();
      armed = false;
    }
  };
  auto& finish = world().createObject("finish").addComponent<FinishInStep>();
  int crashes = 0;
  trainEvents().TrainCrashed.attach(nullptr, [&crashes] { ++crashes; });
  generateAt(3);
  // Armed only after the piece is set up, so that the level ends in the step made by the touch and
  // not earlier.
  finish.armed = true;
  touch(*placed("barikada").front());
  EXPECT_EQ(crashes, 0);
  EXPECT_EQ(findObject("barricadeDebris"), nullptr);
}

TEST_F(Crash, InDevelopmentModeTheContactsAreLogged) {
  game().developmentMode = true;
  generateAt(3);
  log::Capture capture;
  touch(*placed("coin").front());
  park();
  step();
  touch(*placed("barikada").front());
  EXPECT_TRUE(capture.contains("PICKED COIN"));
  EXPECT_TRUE(capture.contains("crashhhhh buuuuum"));
}

}  // namespace
}  // namespace rc::test
