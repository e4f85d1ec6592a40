#include <optional>
#include <string>
#include <vector>

#include "CoinScene.h"
#include "game/coins/CoinMagnet.h"
#include "game/flow/bigCoinText.h"
#include "platform/ui/Text.h"
#include "progress/SaveSystem.h"
#include "scenes/CoinTemplates.h"

namespace rc::test {
namespace {

using Pickup = CoinScene;

int savedCoins() {
  std::optional<ProgressData> saved = SaveSystem::LoadProgress();
  return saved ? saved->coins : -1;
}

struct PayCase {
  const char* name;
  int level;
  const char* tag;
  int pays;
};

TEST_F(Pickup, ATouchedCoinPaysIsSavedAtOnceAndCountsForThePieceAndTheCombo) {
  const PayCase cases[] = {
      {"plain coin up to level 14", 14, "coin", 1},
      {"plain coin from level 15", 15, "coin", 2},
      {"big coin of level 10", 10, "bigCoin", 50},
      {"big coin of level 40", 40, "bigCoin", 150},
  };
  int changes = 0;  // the HUD redraws on each
  progress().Changed.attach(nullptr, [&changes] { ++changes; });
  for (const PayCase& c : cases) {
    SCOPED_TRACE(c.name);
    coins().destroyCoins();
    generateAt(c.level);
    std::vector<GameObject*> targets = placed(c.tag);
    ASSERT_FALSE(targets.empty());
    GameObject& coin = *targets.back();
    const Vec3 where = coin.transform().position();
    const int before = progress().coins;
    const int longevity = progress().longetivityIndex;
    const int picked = game().PickedCoinNumber;
    const int changesBefore = changes;
    game().setPickedCoin(false);

    touch(coin);
    EXPECT_EQ(progress().coins, before + c.pays);
    EXPECT_EQ(progress().longetivityIndex, longevity + 1);
    EXPECT_EQ(savedCoins(), progress().coins);
    EXPECT_TRUE(game().PickedCoin());
    EXPECT_EQ(game().PickedCoinNumber, picked + 1);
    EXPECT_EQ(changes, changesBefore + 2);  // the coins and the activity counter
    EXPECT_EQ(placed(c.tag).size(), targets.size() - 1);
    // The pickup effect stands where the coin was, for 2 seconds.
    GameObject* effect = world().find("coinPickUpEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), where);
    park();
    step(99);
    EXPECT_NE(world().find("coinPickUpEffect"), nullptr);
    step(2);
    EXPECT_EQ(world().find("coinPickUpEffect"), nullptr);
  }
}

TEST_F(Pickup, TwoCoinsTouchedInOneStepBookTwoPickups) {
  generateAt(3);
  std::vector<GameObject*> targets = allCoins();
  ASSERT_EQ(targets.size(), 3u);
  // Move the first two coins onto the parked train, both in the same step.
  targets[0]->transform().setPosition(kParked);
  targets[1]->transform().setPosition(kParked + Vec3(0.05f, 0, 0));
  step();
  EXPECT_EQ(progress().coins, 2);
  EXPECT_EQ(game().PickedCoinNumber, 2);
  EXPECT_EQ(allCoins().size(), 1u);
}

TEST_F(Pickup, ACoinReportedByTwoPartsOfTheTrainInOneStepIsBookedOnce) {
  // The first wagon carries its own body and handler, and overlaps the engine's coin.
  GameObject& wagon = world().createObject("vagon");
  wagon.addComponent<Rigidbody>().setKinematic(true);
  wagon.addComponent<BoxCollider>().size = {0.1f, 0.1f, 0.1f};
  wagon.addComponent<TrainCollisions>();
  generateAt(3);
  GameObject& coin = *allCoins().front();
  wagon.transform().setPosition(coin.transform().position() + Vec3(0.04f, 0, 0));
  touch(coin);
  EXPECT_EQ(progress().coins, 1);
  EXPECT_EQ(progress().longetivityIndex, 1);
  EXPECT_EQ(game().PickedCoinNumber, 1);
  step(3);
  EXPECT_EQ(progress().coins, 1);
}

TEST_F(Pickup, ACoinTrimmedWhileItsReportIsPendingIsNotBooked) {
  // A component whose physics step clears the coins, after the step found the contact and before
  // the reports go out: as when a level is generated in the same step the train reaches a coin.
  struct TrimInStep : Component {
    bool armed = false;
    void fixedUpdate() override {
      if (armed) CoinManager::inst()->destroyCoins();
      armed = false;
    }
  };
  auto& trim = world().createObject("trim").addComponent<TrimInStep>();
  generateAt(3);
  GameObject& coin = *allCoins().front();
  trim.armed = true;
  touch(coin);
  EXPECT_EQ(progress().coins, 0);
  EXPECT_EQ(game().PickedCoinNumber, 0);
  EXPECT_FALSE(game().PickedCoin());
  EXPECT_EQ(world().find("coinPickUpEffect"), nullptr);
}

TEST_F(Pickup, APickupDuringGameOverIsBookedOnceWithoutACrash) {
  generateAt(3);
  game().gameOver();
  ASSERT_EQ(game().GameStatus(), StatusMW::GAMEOVER);
  GameObject& coin = *allCoins().front();
  touch(coin);
  step(5);
  EXPECT_EQ(progress().coins, 1);
  EXPECT_EQ(savedCoins(), 1);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEOVER);
}

TEST_F(Pickup, APlainCoinDuringAChallengeWinsItAndPaysNothingWhileABigCoinStillPays) {
  TrainController& t = *TrainController::inst();
  t.challenge = true;
  t.currentCharge = 100;  // the challenge's time left: it does not run out during the test
  generateAt(10);
  touch(*placed("coin").front());
  EXPECT_EQ(progress().coins, 0);
  EXPECT_EQ(progress().longetivityIndex, 1);
  EXPECT_TRUE(game().PickedCoin());
  park();
  step();
  touch(*placed("bigCoin").front());
  EXPECT_EQ(progress().coins, 50);
}

TEST_F(Pickup, ACoinThatTouchedTheMagnetFliesAtMostAStepAndLandsExactlyOnTheTrain) {
  // The magnet zone rides on the train; the train's own collider is off, so nothing picks the coin.
  instantiate(magnetZoneTemplate(), &train());
  train().getComponent<BoxCollider>()->setEnabled(false);
  generateAt(3);
  GameObject& coin = *allCoins().front();
  const Vec3 target = coin.transform().position() + Vec3(-0.45f, 0.0f, 0.1f);
  train().transform().setPosition(target);
  step();  // the coin enters the zone in this step and flies from the next
  ASSERT_TRUE(coin.getComponent<CoinMagnet>()->isFlying());
  float left = glm::distance(coin.transform().position(), target);
  int steps = 0;
  while (left > 0 && steps < 100) {
    step();
    const float now = glm::distance(coin.transform().position(), target);
    EXPECT_LE(left - now, CoinMagnet::kFlyStep + 1e-6f);
    left = now;
    ++steps;
  }
  EXPECT_EQ(coin.transform().position(), target);
  EXPECT_EQ(steps, 10);  // 0.46 units at 0.05 a step
  EXPECT_EQ(progress().coins, 0);
}

TEST_F(Pickup, ACoinFlyingFromTheMagnetIsPickedWhenItReachesTheTrain) {
  instantiate(magnetZoneTemplate(), &train());
  generateAt(3);
  GameObject& coin = *allCoins().front();
  train().transform().setPosition(coin.transform().position() + Vec3(-0.5f, 0.0f, 0.0f));
  step(12);
  EXPECT_EQ(progress().coins, 1);
  EXPECT_EQ(allCoins().size(), 2u);
}

TEST_F(Pickup, TheBigCoinPopUpShowsWhatTheBigCoinOfTheLevelPays) {
  game().setLevel(20);
  GameObject& panel = world().createObject("BigCoinPopUp");
  auto& label = panel.addComponent<bigCoinText>();
  label.text1 = &panel.addChild("text1").addComponent<Text>();
  label.text2 = &panel.addChild("text2").addComponent<Text>();
  step();
  EXPECT_EQ(label.text1->text, "+100");
  EXPECT_EQ(label.text2->text, "+100");
}

}  // namespace
}  // namespace rc::test
