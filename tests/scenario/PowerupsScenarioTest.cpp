// The power-ups on the real game scene: bought with the buttons over the HUD, as a player would.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "GameSceneFixture.h"
#include "game/coins/GamePowerupsController.h"
#include "game/coins/PowerupShop.h"
#include "game/flow/PowerupEvents.h"
#include "game/scenery/pathDrawOnStart.h"
#include "game/track/TrackPathHolder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "progress/SaveSystem.h"
#include "scenes/GameScene.h"

namespace rc::test {
namespace {

// Buys each of the three power-ups on the loaded scene and compares the balance, the track, the
// coins and the barricades before and after. Purchases go in by a tap at one of these canvas
// points, by calling the shop directly where its refusal is under test, or straight to the
// controller where only its routine matters. Simulated time moves through step() and the helpers
// built on it, so each wait is a number of frames. The worlds share global scene values and
// singletons, so tests that try several setups start a new world for each one.
constexpr Vec2 kJump{930, 1020};
constexpr Vec2 kSmooth{930, 860};
constexpr Vec2 kMagnet{930, 700};

// The using lines make these fixture members public: the case tables below hold lambdas that take
// a PowerupsTest&, and C++ does not let the generated test classes reach protected members through
// a reference to their base.
class PowerupsTest : public GameSceneTest {
 public:
  using GameSceneTest::game;
  using GameSceneTest::progress;
  using GameSceneTest::step;

  void tap(Vec2 at) {
    Input::pointerDown(at);
    Input::pointerUp(at);
    step();
  }
  void giveCoins(int coins) {
    progress().coins = coins;
    step();  // the shop looks at the balance once a frame
  }
  PowerupShop& shop() { return *world().findObjectOfType<PowerupShop>(); }
  Button& button(const char* name) {
    for (Button* b : shop().bar.get()->getComponentsInChildren<Button>(true)) {
      if (b->gameObject().name() == name) return *b;
    }
    // An unknown name ends the test with that name as the message, since a reference has no empty
    // value to return.
    throw std::runtime_error(name);
  }
  int savedCoins() { return SaveSystem::LoadProgress()->coins; }
  int count(const char* tag) {
    int n = 0;
    // An object already marked destroyed can still be in the tag's list, so it is left out. This
    // keeps the count right in the middle of a frame, as in the JumpPowerup listener below.
    for (GameObject* o : findObjectsWithTag(tag)) n += !o->isDestroyed();
    return n;
  }
  std::vector<GameObject*> randomWaypoints() { return findObjectsWithTag("random"); }
  GameObject& levelPath() { return *findObject("level_m")->transform().find("Path")->gameObject().handle().get(); }
};

TEST_F(PowerupsTest, TheButtonsShowWhileTheTrainWaitsAndGreyOutWhatThePlayerCannotAfford) {
  // 25 lies between the prices: the smooth costs 20, the magnet 30 and the jump 150, so exactly
  // one button may be live.
  giveCoins(25);
  ASSERT_TRUE(shop().bar.get()->activeInHierarchy());
  EXPECT_FALSE(button("jumpButton").interactable);
  EXPECT_TRUE(button("smoothButton").interactable);
  EXPECT_FALSE(button("magnetButton").interactable);
  tap(kJump);
  EXPECT_EQ(train().PowerUpJump, 0) << "a greyed button does nothing";
  EXPECT_EQ(progress().coins, 25);

  charge(20);
  EXPECT_FALSE(shop().bar.get()->activeInHierarchy()) << "hidden while the train runs";
}

TEST_F(PowerupsTest, AJumpOverThreePiecesAddsThreeLevelsRemovesEveryBarricadeAndLandsPlayable) {
  // With dummy runs too, which must not lay a barricade on a piece the train flies over.
  for (bool dummyRuns : {false, true}) {
  SCOPED_TRACE(dummyRuns ? "with dummy runs" : "without dummy runs");
  // Set before startWorld so that the new world is built with it. The value outlives the world,
  // which is why the test puts it back to false at the end.
  gameSceneValues().dummyRuns = dummyRuns;
  startWorld();
  progress().maxScore = 0;  // each pass beats the best three times
  int crashes = 0;
  TrainEvents::inst()->TrainCrashed.attach(nullptr, [&] { ++crashes; });
  giveCoins(200);
  ASSERT_GE(count("barikada"), 1);
  // -1 is a result no listener can record, so a jump event that never fires fails the three checks
  // after the tap instead of passing by chance.
  int barricadesLeftDuringTheCall = -1;
  int coinsDuringTheCall = -1;
  int savedDuringTheCall = -1;
  // Attached after the barricades, so it hears the event after every one of them.
  PowerupEvents::inst()->JumpPowerup.attach(nullptr, [&] {
    barricadesLeftDuringTheCall = count("barikada");
    coinsDuringTheCall = progress().coins;
    savedDuringTheCall = savedCoins();
  });
  int arrivals = 0;
  TrainEvents::inst()->TrainArrived.attach(nullptr, [&] { ++arrivals; });

  tap(kJump);
  EXPECT_EQ(barricadesLeftDuringTheCall, 0);
  // 200 less the jump's 150. Reading both the live and the saved balance inside the event proves
  // the order: charge, save, then jump.
  EXPECT_EQ(coinsDuringTheCall, 50);
  EXPECT_EQ(savedDuringTheCall, 50) << "charged and saved before the jump";
  EXPECT_FALSE(game().CanPlay()) << "no charging in the air";

  ASSERT_TRUE(stepUntil([&] { return arrivals > 0; }, 20 * kStepsPerSecond));
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(game().Level(), 3);
  EXPECT_EQ(train().PowerUpJump, 0);
  EXPECT_TRUE(game().CanPlay()) << "play is allowed again on arrival";
  EXPECT_EQ(count("barikada"), 1) << "only the last piece has a barricade";
  // Three new best scores on the way, and the three coins of the first piece, run through.
  EXPECT_EQ(progress().coins, 50 + 3 * 100 + 3);
  // The buttons follow the balance once a frame. The 353 coins now held cover another 150, so a
  // button still grey here would mean the last jump was never cleared.
  step();
  EXPECT_TRUE(button("jumpButton").interactable) << "a new piece, a new jump";
  charge(10);
  EXPECT_TRUE(train().Moving()) << "the landed train launches";
  EXPECT_EQ(crashes, 0);
  }
  gameSceneValues().dummyRuns = false;
}

TEST_F(PowerupsTest, TheSmoothStraightensTheRandomWaypointsAndLaysTheTrackAndTheCoinsAnewAfterFiveSeconds) {
  step(4 * kStepsPerSecond);  // the first drawing and its merge are done
  GameObject& path = levelPath();
  const std::vector<pathDrawOnStart*> layers = path.getComponents<pathDrawOnStart>();
  ASSERT_EQ(layers.size(), 3u);
  for (pathDrawOnStart* layer : layers) {
    ASSERT_FALSE(layer->drawing());
    ASSERT_TRUE(layer->holder.get()->children().empty()) << "merged";
  }
  // Kept to tell the old track from the new one: the holder must still show this mesh just before
  // the redraw and a different one after the next merge.
  const auto mergedBefore = layers[0]->holder.get()->getComponent<MeshRenderer>()->mesh;
  ASSERT_FALSE(randomWaypoints().empty());
  bool bent = false;
  // 0.01 is the z of the straight line. One waypoint off it is enough, and without one the
  // straightening checked below would prove nothing.
  for (GameObject* w : randomWaypoints()) bent |= std::abs(w->transform().position().z - 0.01f) > 1e-4f;
  ASSERT_TRUE(bent) << "the start bends the random waypoints";
  const int coinsOnPiece = count("coin");

  giveCoins(100);
  tap(kSmooth);
  EXPECT_EQ(progress().coins, 80);
  EXPECT_EQ(savedCoins(), 80);
  // The waypoints are already straight in the frame of the tap; only the laying of track and coins
  // waits for the delay.
  for (GameObject* w : randomWaypoints()) EXPECT_FLOAT_EQ(w->transform().position().z, 0.01f);
  const TrackPathHolder& holder = *path.getComponent<TrackPathHolder>();
  // Straight from the second bend on; before it the line leaves the piece's end, wherever that lies.
  for (float d = 2.5f; d < holder.length(); d += 0.5f) EXPECT_NEAR(holder.pointAtDistance(d, EndOfPath::Stop).z, 0.01f, 0.002f);
  EXPECT_FALSE(game().CanPlay()) << "no launch until the new coins lie";

  // The tap has already used one frame. With five seconds at 50 frames a second, 1 + 248 makes
  // 249, one short of the 250 that are due, and the next two steps carry the test just past it.
  step(GamePowerupsController::kRedrawDelay * kStepsPerSecond - 2);
  EXPECT_EQ(layers[0]->holder.get()->getComponent<MeshRenderer>()->mesh, mergedBefore) << "not yet";
  step(2);
  for (pathDrawOnStart* layer : layers) EXPECT_TRUE(layer->drawing()) << "each layer is laid again";
  // The old coins must go before the new ones count: a set laid on top of the old one would give
  // about twice the number.
  EXPECT_EQ(count("coin") + count("bigCoin"), coinsOnPiece) << "one set of coins";
  EXPECT_EQ(count("barikada"), 1) << "one barricade";
  step();
  EXPECT_TRUE(game().CanPlay());

  // Each layer merges two seconds after its own last segment (the rails have fewer to lay).
  auto allMerged = [&] {
    return std::all_of(layers.begin(), layers.end(), [](pathDrawOnStart* layer) {
      return !layer->drawing() && layer->holder.get()->children().empty();
    });
  };
  // The same sign of a finished merge as at the start: nothing is being drawn and the holder has
  // no loose segments left.
  ASSERT_TRUE(stepUntil(allMerged, 5 * kStepsPerSecond));
  const Mesh& merged = *layers[0]->holder.get()->getComponent<MeshRenderer>()->mesh;
  ASSERT_FALSE(merged.vertices().empty());
  EXPECT_NE(&merged, mergedBefore.get());
  // A sleeper reaches about 0.12 to either side: laid straight, none lies much farther out than
  // the joint with the piece.
  const float joint = std::abs(holder.pointAtDistance(0, EndOfPath::Stop).z);
  // Both bounds are checked because a stray sleeper could stick out on either side. The margin of
  // 0.2 leaves 0.08 beyond a sleeper's own reach of 0.12.
  EXPECT_LT(std::max(std::abs(merged.boundsMin().z), std::abs(merged.boundsMax().z)), joint + 0.2f)
      << "the sleepers lie straight along the line";
}

TEST_F(PowerupsTest, TheMagnetPullsThePiecesCoinsToAShortLaunch) {
  // A launch that rests about 0.9 along the piece, short of every coin.
  struct Case {
    const char* name;
    bool magnet;
    bool rollsOn;
  };
  for (const Case& c : {Case{"without the magnet", false, false}, Case{"with the magnet", true, true}}) {
    SCOPED_TRACE(c.name);
    startWorld();
    giveCoins(30);
    if (c.magnet) tap(kMagnet);
    EXPECT_EQ(shop().magnetZone.get()->activeSelf(), c.magnet);
    charge(22);
    // Waits for either ending, so the run without the magnet stops at its game over rather than
    // running into the time limit.
    ASSERT_TRUE(stepUntil([&] { return game().Level() == 1 || game().GameStatus() == StatusMW::GAMEOVER; }));
    EXPECT_EQ(game().Level() == 1, c.rollsOn);
    if (c.magnet) {
      // The 30 coins paid for the magnet leave exactly 0, so any positive balance must come from
      // coins collected during this run.
      EXPECT_GT(progress().coins, 0) << "spent 30, paid back by the pulled coins";
    } else {
      EXPECT_EQ(progress().coins, 30);
    }
    if (c.magnet) {
      step();
      EXPECT_FALSE(shop().magnetZone.get()->activeSelf()) << "the magnet lasts one piece";
    }
  }
}

TEST_F(PowerupsTest, APurchaseThatCannotTakeEffectChargesNothing) {
  struct Case {
    const char* name;
    PowerupShop::Powerup powerup;
    std::function<void(PowerupsTest&)> arrange;
  };
  // Each arrange step breaks one condition and leaves 500 coins, so a refusal can't come from a
  // lack of money. The two repeat purchases set the balance back to 500 after the first one has
  // been paid.
  const Case cases[] = {
      {"a jump during a game over", PowerupShop::Jump,
       [](PowerupsTest&) { GameEvents::inst()->GameOver.invoke(); }},
      {"a power-up during a scene change", PowerupShop::Magnet, [](PowerupsTest& t) { t.game().restartGame(); }},
      {"a level object without its Path", PowerupShop::Smooth,
       [](PowerupsTest& t) { destroyImmediate(t.levelPath()); }},
      {"a Path with two drawing layers", PowerupShop::Smooth,
       [](PowerupsTest& t) { destroy(*t.levelPath().getComponents<pathDrawOnStart>()[2]); t.step(); }},
      {"a second smooth on the same piece", PowerupShop::Smooth,
       [](PowerupsTest& t) { ASSERT_TRUE(t.shop().buy(PowerupShop::Smooth)); t.progress().coins = 500; }},
      {"a second magnet on the same piece", PowerupShop::Magnet,
       [](PowerupsTest& t) { ASSERT_TRUE(t.shop().buy(PowerupShop::Magnet)); t.progress().coins = 500; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWorld();
    giveCoins(500);
    c.arrange(*this);
    // Counted after arrange, which may itself change the scene, so that only the refused purchase
    // is measured.
    const int barricades = count("barikada");
    // Calls buy() directly, past the buttons: the shop itself must refuse, whatever the button
    // shows.
    EXPECT_FALSE(shop().buy(c.powerup));
    EXPECT_EQ(progress().coins, 500);
    EXPECT_EQ(train().PowerUpJump, 0);
    EXPECT_EQ(count("barikada"), barricades);
  }
}

TEST_F(PowerupsTest, TwoSmoothRoutinesNeverRunAtOnce) {
  GamePowerupsController& powerups = *GamePowerupsController::inst();
  powerups.startSmoothPowerUp();
  EXPECT_TRUE(powerups.smoothing());
  EXPECT_FALSE(powerups.canSmooth());
  // The second start must be dropped, not queued or run beside the first, or the track and its
  // barricade could be laid twice.
  powerups.startSmoothPowerUp();
  EXPECT_EQ(powerups.routineCount(), 1);
  // No tap has used a frame here, so the full delay is stepped, plus one frame for the routine to
  // end.
  step(GamePowerupsController::kRedrawDelay * kStepsPerSecond + 1);
  EXPECT_FALSE(powerups.smoothing());
  EXPECT_EQ(count("barikada"), 1);
}

}  // namespace
}  // namespace rc::test
