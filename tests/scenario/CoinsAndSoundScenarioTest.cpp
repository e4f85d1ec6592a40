#include <atomic>
#include <functional>
#include <future>
#include <utility>
#include <vector>

#include "GameSceneFixture.h"
#include "app/AutoPlayer.h"
#include "game/coins/CoinManager.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/TrackPathHolder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/AtomicFile.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "progress/SaveSystem.h"

namespace rc::test {
namespace {

// Distance along the engine's path of the first object tagged `tag` ahead of the train.
float distanceAhead(const char* tag) {
  const TrainController& t = *TrainController::inst();
  float best = 1e9f;
  for (GameObject* o : findObjectsWithTag(tag)) {
    const float d = t.Path()->closestDistanceAlongPath(o->transform().position());
    if (d > t.distanceTraveled && d < best) best = d;
  }
  return best;
}

// The hold, in physics steps, whose launch comes to rest nearest `distance` along the path, as the
// autoplayer chooses it.
int holdToReach(float distance) {
  const TrainController& t = *TrainController::inst();
  return AutoPlayer::holdFor(t, distance - t.distanceTraveled);
}

TEST_F(GameSceneTest, APieceStartsWithItsCoinsAndBarricadeInFrontOfTheTrain) {
  const float coin = distanceAhead("coin");
  const float barricade = distanceAhead("barikada");
  const float length = train().Path()->length();
  const float l = GameDifficultyController::inst()->currentTrackLength;
  EXPECT_NEAR(barricade, l * length, 1e-3f);
  EXPECT_LT(coin, barricade);
  EXPECT_EQ(findObjectsWithTag("coin").size(), 3u) << "levels up to 14 have the extra early coin";
}

TEST_F(GameSceneTest, AStopAmongTheCoinsPaysSavesAndGoesOn) {
  const float coin = distanceAhead("coin");
  charge(holdToReach(coin + 0.02f));
  ASSERT_TRUE(stepUntil([&] { return game().Level() == 1; }));
  EXPECT_GE(progress().coins, 1);
  EXPECT_TRUE(findObjectsWithTag("barikada").size() == 1u) << "the old barricade went, the new piece has one";
  const auto saved = SaveSystem::LoadProgress();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->coins, progress().coins) << "every pickup is saved at once";
}

TEST_F(GameSceneTest, ASaveStuckOnTheDiskHoldsUpNoFrameAndLandsOnceTheDiskAnswers) {
  // The disk answers only when the test says so: every frame below runs while the game's saves
  // (the start of the run, each pickup, the new best) wait for it.
  std::promise<void> answer;
  const std::shared_future<void> answered = answer.get_future().share();
  std::atomic<int> started{0};
  SaveSystem::setStorage([&](const std::filesystem::path& path, std::string_view bytes) {
    ++started;
    answered.wait();
    return writeFileAtomic(path, bytes);
  });
  bool open = false;
  const auto openDisk = [&] {
    if (!std::exchange(open, true)) answer.set_value();
  };
  struct Restore {
    std::function<void()> openDisk;
    ~Restore() {
      openDisk();  // even when an assertion failed, so the writer can finish
      SaveSystem::setStorage({});
    }
  } restore{openDisk};

  charge(holdToReach(distanceAhead("coin") + 0.02f));
  ASSERT_TRUE(stepUntil([&] { return game().Level() == 1 && !train().GoingToPath(); }));
  step(100);
  EXPECT_GE(started.load(), 1);
  EXPECT_FALSE(std::filesystem::exists(SaveSystem::savePath())) << "the stuck write cannot have landed";
  ASSERT_GE(progress().coins, 1);
  EXPECT_EQ(SaveSystem::LoadProgress()->coins, progress().coins) << "the game sees its newest save";

  openDisk();
  ASSERT_TRUE(SaveSystem::waitForSaves());
  EXPECT_EQ(SaveSystem::readSaveFile(SaveSystem::savePath()).value().coins, progress().coins);
}

TEST_F(GameSceneTest, HittingTheBarricadeAfterACoinEndsTheRunAfterTheOneSecondDelay) {
  int crashes = 0;
  TrainEvents::inst()->TrainCrashed.attach(nullptr, [&] { ++crashes; });
  charge(74);  // nearly full: far past every coin and into the barricade
  ASSERT_TRUE(stepUntil([&] { return crashes > 0; }, 400));
  EXPECT_EQ(crashes, 1);
  EXPECT_TRUE(game().PickedCoin());
  EXPECT_FALSE(train().Moving());
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEOVER);
  GameObject* over = ui().GameIsOverUI.get();
  ASSERT_NE(over, nullptr);
  step(45);
  EXPECT_FALSE(over->activeSelf()) << "the screen waits a second after a crash with a coin";
  step(10);
  EXPECT_TRUE(over->activeSelf());
  step(300);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEOVER) << "no stop check revives a crashed run";
}

// The rest point along the engine's path where its front stands on the first object tagged `tag`
// ahead, half-way between touching its near edge and touching the barricade.
float restOn(const char* tag) {
  const TrainController& t = *TrainController::inst();
  const float engine = t.gameObject().getComponent<BoxCollider>()->size.z * 0.5f;
  GameObject* barricade = findObjectsWithTag("barikada").front();
  const float face = t.Path()->closestDistanceAlongPath(barricade->transform().position()) -
                     barricade->getComponent<BoxCollider>()->size.z * 0.5f;
  float edge = 1e9f;
  for (GameObject* o : findObjectsWithTag(tag)) {
    const float d = t.Path()->closestDistanceAlongPath(o->transform().position()) -
                    o->getComponent<SphereCollider>()->radius;
    if (d > t.distanceTraveled) edge = std::min(edge, d);
  }
  return 0.5f * (edge + face) - engine;
}

TEST_F(GameSceneTest, TheBigCoinOfLevelTenPaysFiftyAndItsPopUpSaysSoOnBothLines) {
  AutoPlayer player;
  const bool atTen = stepUntil(
      [&] {
        for (bool down : player.beforeFrame()) down ? press() : release();
        return game().Level() == 10 && !train().GoingToPath() && game().CanPlay();
      },
      20000);
  ASSERT_TRUE(atTen) << "the autoplayer stopped at level " << game().Level();
  ASSERT_EQ(findObjectsWithTag("bigCoin").size(), 1u);
  EXPECT_EQ(world().find("BigCoinPopUp"), nullptr);
  const int before = progress().coins;

  charge(AutoPlayer::holdFor(train(), restOn("bigCoin") - train().distanceTraveled));
  ASSERT_TRUE(stepUntil([&] { return world().find("BigCoinPopUp") != nullptr; }, 600));
  step();  // its texts are filled as it starts
  GameObject* popUp = world().find("BigCoinPopUp");
  for (const char* line : {"text1", "text2"}) {
    const Transform* text = popUp->transform().find(line);
    ASSERT_NE(text, nullptr) << line;
    EXPECT_EQ(text->gameObject().getComponent<Text>()->text, "+50") << line;
  }
  EXPECT_GE(progress().coins, before + 50);
  EXPECT_EQ(SaveSystem::LoadProgress()->coins, progress().coins);
}

TEST_F(GameSceneTest, TheMomentsOfARunSound) {
  startWorldWithSound();
  charge(holdToReach(distanceAhead("coin") + 0.02f));
  EXPECT_EQ(plays("release"), 1);
  ASSERT_TRUE(stepUntil([&] { return game().Level() == 1; }));
  EXPECT_GE(plays("coin_1"), 1);
  EXPECT_EQ(plays("newhighscore"), 1);
  EXPECT_GE(plays("music_1") + plays("music_2") + plays("music_3") + plays("music_4"), 1);
  ASSERT_TRUE(stepUntil([&] { return !train().GoingToPath(); }));
  charge(0);  // far short of every coin
  ASSERT_TRUE(stepUntil([&] { return game().GameStatus() == StatusMW::GAMEOVER; }));
  EXPECT_EQ(plays("bad_1"), 1);
}

}  // namespace
}  // namespace rc::test
