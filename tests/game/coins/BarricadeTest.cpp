/*
 * Checks how a barricade leaves the FinishedLevel and JumpPowerup events, whichever way it goes.
 * The scene lets a barricade start listening in the frame after it is placed, so a test steps
 * before it counts listeners or invokes. Removal shows in two stages: a destroyed barricade is
 * skipped at once, and a further step frees it. The tests therefore invoke both events again after
 * that step, to prove that no stale listener is called.
 */
#include <string>
#include <vector>

#include "CoinScene.h"
#include "game/coins/DestroyBarikada.h"
#include "platform/log/Log.h"

namespace rc::test {
namespace {

using Barricade = CoinScene;

struct EventCase {
  const char* name;
  Event& (*event)(CoinScene&);
};

TEST_F(Barricade, EveryBarricadeRemovesItselfOnFinishedLevelOrTheJumpAndLeavesBothEvents) {
  const EventCase cases[] = {
      {"FinishedLevel", [](CoinScene&) -> Event& { return TrainEvents::inst()->FinishedLevel; }},
      {"JumpPowerup", [](CoinScene&) -> Event& { return PowerupEvents::inst()->JumpPowerup; }},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    generateAt(3);
    coins().generateCoins();  // a second barricade, as the smooth power-up leaves one
    step();
    ASSERT_EQ(placed("barikada").size(), 2u);
    // The coins go too, because the last check of the case wants the holder to have no children at
    // all.
    coins().destroyCoins();
    c.event(*this).invoke();
    EXPECT_TRUE(placed("barikada").empty());
    EXPECT_EQ(trainEvents().FinishedLevel.listenerCount(), 0);
    EXPECT_EQ(powerupEvents().JumpPowerup.listenerCount(), 0);
    step();
    trainEvents().FinishedLevel.invoke();
    powerupEvents().JumpPowerup.invoke();
    EXPECT_TRUE(holder().children().empty());
  }
}

struct RemovalCase {
  const char* name;
  void (*remove)(CoinScene&);
};

TEST_F(Barricade, ABarricadeRemovedAnotherWayLeavesBothEventsSoTheNextInvokeIsSafe) {
  const RemovalCase cases[] = {
      {"its holder's children cleared",
       [](CoinScene&) {
         for (const auto& child : CoinManager::inst()->hol->children()) destroy(*child);
       }},
      {"the holder itself removed", [](CoinScene&) { destroy(*CoinManager::inst()->hol); }},
      {"removed at once", [](CoinScene&) { destroyImmediate(*CoinScene::findBarricade()); }},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is rebuilt for each case, since one of them destroys the coin holder that later
    // cases place under.
    TearDown();
    SetUp();
    generateAt(3);
    ASSERT_EQ(trainEvents().FinishedLevel.listenerCount(), 1);
    c.remove(*this);
    // In the same frame the removed barricade is skipped...
    trainEvents().FinishedLevel.invoke();
    step();
    // ...and once it is freed it is gone from both lists.
    EXPECT_EQ(trainEvents().FinishedLevel.listenerCount(), 0);
    EXPECT_EQ(powerupEvents().JumpPowerup.listenerCount(), 0);
    trainEvents().FinishedLevel.invoke();
    powerupEvents().JumpPowerup.invoke();
    step();
    EXPECT_EQ(CoinScene::findBarricade(), nullptr);
  }
}

TEST_F(Barricade, ABarricadeThatFindsNoHubsLogsItAndStays) {
  log::Capture capture;
  // The hubs go before the barricade is placed, so its start is what fails to find them.
  destroyImmediate(trainEvents().gameObject());
  destroyImmediate(powerupEvents().gameObject());
  generateAt(3);
  EXPECT_TRUE(capture.contains("no scene object named \"TrainEvents\""));
  EXPECT_TRUE(capture.contains("no scene object named \"PowerupEvents\""));
  step();
  EXPECT_EQ(placed("barikada").size(), 1u);
}

}  // namespace
}  // namespace rc::test
