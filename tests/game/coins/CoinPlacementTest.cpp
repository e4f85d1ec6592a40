/*
 * Checks where the coin manager puts coins and the barricade on the current piece, and what a big
 * coin pays. Expected positions are worked out from the same path the manager places on, so the
 * tests hold for whatever shape the track takes. The difficulty's track length and the level are
 * set before coins are generated, because both decide the outcome. Removed objects drop out of the
 * scene's queries at once but are freed only by the next step.
 */
#include <cmath>
#include <string>
#include <vector>

#include "CoinScene.h"
#include "platform/log/Log.h"

namespace rc::test {
namespace {

struct Expected {
  float time;
  bool big;
};

// The coin times are measured back from trackLength: 0.4 for the early coin, then 0.125 and 0.05.
// A length of 0.8 thus gives 0.4, 0.675 and 0.75.
struct PlacementCase {
  int level;
  float trackLength;
  std::vector<Expected> coins;
};

void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

using CoinPlacement = CoinScene;

TEST_F(CoinPlacement, CoinsLieAtTheirPathTimesALiftAboveThePathWithTheBarricadeAtTheEnd) {
  // The coin distance is the difficulty's default 0.4 for every case.
  const std::vector<PlacementCase> cases = {
      {0, 1.0f, {{0.6f, false}, {0.875f, false}, {0.95f, false}}},   // level 0 never has a big coin
      {10, 1.0f, {{0.6f, false}, {0.875f, false}, {0.95f, true}}},   // every tenth level
      {14, 0.8f, {{0.4f, false}, {0.675f, false}, {0.75f, false}}},  // the last level with the early coin
      {15, 1.0f, {{0.875f, false}, {0.95f, false}}},                 // two coins from level 15 on
      {20, 0.9f, {{0.775f, false}, {0.85f, true}}},                  // an early barricade
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    coins().destroyCoins();
    for (const auto& child : holder().children()) destroy(*child);
    step();
    // Set before generateAt, which places the coins in the same call and would otherwise use the
    // length of the previous case.
    difficulty().currentTrackLength = c.trackLength;
    generateAt(c.level);

    std::vector<GameObject*> placedCoins = allCoins();
    ASSERT_EQ(placedCoins.size(), c.coins.size());
    for (size_t i = 0; i < c.coins.size(); ++i) {
      const GameObject& coin = *placedCoins[i];
      EXPECT_EQ(coin.tag(), c.coins[i].big ? "bigCoin" : "coin");
      expectNear(coin.transform().position(), currentPath().pointAtTime(c.coins[i].time, EndOfPath::Loop) +
                                                  Vec3(0, CoinManager::kCoinLift, 0));
      EXPECT_LT(angleBetween(coin.transform().rotation(), kIdentityRotation), 1e-3f);
    }
    std::vector<GameObject*> barricades = placed("barikada");
    ASSERT_EQ(barricades.size(), 1u);
    const Transform& wall = barricades[0]->transform();
    expectNear(wall.position(), currentPath().pointAtTime(c.trackLength, EndOfPath::Loop));
    Vec3 upright = quatToEuler(currentPath().rotationAtTime(c.trackLength, EndOfPath::Loop));
    // The barricade follows the path's direction but not its tilt, so the z angle is dropped
    // before comparing.
    upright.z = 0;
    EXPECT_LT(angleBetween(wall.rotation(), eulerToQuat(upright)), 1e-2f);
  }
}

// A null parent means the manager's own holder. The two numbers are the path time and the lift
// above the path, so the lift here is the caller's and not kCoinLift.
TEST_F(CoinPlacement, TheChallengeCoinGoesWhereItIsAskedUnderTheHolderByDefault) {
  GameObject& elsewhere = world().createObject("movingHolder");
  GameObject* inHolder = coins().makeCoin(currentPath(), 0.95f, 0.1f, false, nullptr);
  GameObject* moved = coins().makeCoin(currentPath(), 1.3f, 0.2f, true, &elsewhere);
  ASSERT_NE(inHolder, nullptr);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(inHolder->parent(), &holder());
  EXPECT_EQ(moved->parent(), &elsewhere);
  EXPECT_EQ(moved->tag(), "bigCoin");
  // A time past the end wraps to the start of the piece.
  expectNear(moved->transform().position(),
             currentPath().pointAtTime(0.3f, EndOfPath::Stop) + Vec3(0, 0.2f, 0));
}

TEST_F(CoinPlacement, DestroyCoinsRemovesEveryCoinAndLeavesTheBarricade) {
  generateAt(10);
  ASSERT_EQ(allCoins().size(), 3u);
  coins().destroyCoins();
  EXPECT_TRUE(allCoins().empty());
  step();
  EXPECT_TRUE(allCoins().empty());
  EXPECT_EQ(placed("barikada").size(), 1u);
}

struct ValueCase {
  int level;
  int value;
};

// With the scene's table of 50, 100 and 150, the values follow level / 10 - 1, held to the last
// entry: level 19 gives entry 0 and pays 50, while level 100 would give entry 9 and pays 150.
TEST_F(CoinPlacement, ABigCoinPaysItsTierAndTheLastEntryPastTheTable) {
  const ValueCase cases[] = {{10, 50}, {19, 50}, {20, 100}, {30, 150}, {40, 150}, {100, 150}};
  for (const ValueCase& c : cases) {
    game().setLevel(c.level);
    EXPECT_EQ(coins().bigCoinValue(), c.value) << "level " << c.level;
  }
}

TEST_F(CoinPlacement, AnEmptyValueTableOrAZeroStepIsLoggedAndPlacesNoBigCoin) {
  log::Capture capture;
  coins().odmeny.clear();
  game().setLevel(10);
  EXPECT_EQ(coins().bigCoinValue(), 0);
  EXPECT_TRUE(capture.contains("big-coin value table is empty"));

  // A filled table separates the zero step from the empty-table case: no big coin is placed, yet
  // the value still comes from the table.
  coins().odmeny = {7};
  coins().levelForBigCoin = 0;
  generateAt(10);
  EXPECT_TRUE(placed("bigCoin").empty());
  EXPECT_EQ(coins().bigCoinValue(), 7);
}

// The copy is given a step to remove itself; inst() must still be the first manager afterwards.
TEST_F(CoinPlacement, ASecondCoinManagerRemovesItselfAndTheFirstStaysInCharge) {
  CoinManager* first = &coins();
  GameObject& copy = world().createObject("CoinManager2");
  copy.addComponent<CoinManager>();
  step();
  EXPECT_EQ(CoinManager::inst(), first);
  EXPECT_EQ(world().find("CoinManager2"), nullptr);
}

}  // namespace
}  // namespace rc::test
