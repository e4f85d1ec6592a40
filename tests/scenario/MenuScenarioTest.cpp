// The start-up loader, the bottom menu bar and the small utility components of the scenes, on
// the real game scene.

#include <fstream>
#include <functional>
#include <utility>
#include <sstream>

#include "GameSceneFixture.h"
#include "game/flow/DolniMenu.h"
#include "game/flow/GameManagerMW.h"
#include "game/flow/LEVEL_scripts.h"
#include "game/flow/MenuHelper.h"
#include "game/flow/animationcontroller.h"
#include "game/flow/die.h"
#include "game/flow/startMe.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/ads/donateManager.h"

namespace rc::test {
namespace {

// Checks scene changes and small components by calling them directly or through a button's click
// handler, then stepping the World to see what each frame brings about. Several tests hold a
// Handle to the game controller or a pointer to the progress store across a load, to tell what is
// replaced from what persists. Timing matters throughout: a delayed load takes about a third of a
// second, at 0.02 s a step, and objects appear or vanish only as frames run. fileText reads a
// whole file back for the log check.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `call` in its first update, as a button's click runs inside a frame.
class InFrame : public Component {
 public:
  // Left empty, the component does nothing; once run it is empty again.
  std::function<void()> call;

 protected:
  void update() override {
    // The exchange clears `call` before running it, so it happens once even if later updates
    // follow. The callable lives on as a temporary until it returns, even if it replaces `call`.
    if (call) std::exchange(call, nullptr)();
  }
};

// A click on a button, as the event system delivers it.
void click(const char* name) {
  GameObject* object = findObject(name);
  ASSERT_NE(object, nullptr) << name;
  // Invokes the handler directly, outside any frame and without a pointer or hit test, so work
  // left to a frame shows up only after the next step.
  object->getComponent<Button>()->onClick.invoke();
}

TEST_F(GameSceneTest, TheStartUpSceneShowsItsProgressAndLoadsTheGameWithoutInput) {
  // Destroys the old World before the new one is constructed. Assigning straight over it would
  // have both alive for a moment.
  world_.reset();
  world_ = std::make_unique<World>(WorldDef{.seed = 7});
  setUpGameWorld(*world_);
  world().loadScene(sceneIndex(SceneIndexes::FIRST));
  EXPECT_NE(ProgressHandler::inst(), nullptr) << "the persistent store comes with the first scene";
  ProgressHandler* store = ProgressHandler::inst();
  std::vector<float> shares;
  // Stops after 20 frames if the game scene never arrives, and the assertion after the loop then
  // reports it.
  for (int i = 0; i < 20 && world().activeScene() == sceneIndex(SceneIndexes::FIRST); ++i) {
    step();
    // The step may have just switched scenes, and the loader and its bar belong to the first one,
    // so they must not be looked up after that.
    if (world().activeScene() != sceneIndex(SceneIndexes::FIRST)) break;
    const float share = world().findObjectOfType<GameManagerMW>()->progress();
    EXPECT_FLOAT_EQ(findObject("bar")->getComponent<Image>()->fillAmount(), share) << "the bar shows the share";
    shares.push_back(share);
  }
  ASSERT_EQ(world().activeScene(), sceneIndex(SceneIndexes::GAME));
  ASSERT_GE(shares.size(), 2u);
  EXPECT_FLOAT_EQ(shares.front(), 0.0f);
  // The share may stand still between frames but must not fall back, and the last value seen
  // before the switch must be at least half.
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_GE(shares.back(), 0.5f);
  step();
  EXPECT_EQ(ProgressHandler::inst(), store) << "one store for the whole run";
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEMENU);
}

TEST_F(GameSceneTest, TheMenuBarWaitsAThirdOfASecondAndRemovesTheGameControllerBeforeTheGame) {
  startWorldWithSound();
  // Kept as a plain address, to be compared after the load: the same address means the store was
  // carried over, not made again.
  ProgressHandler* store = &progress();
  click("gameButton");
  EXPECT_TRUE(ui().loadingScreen->activeSelf()) << "the loading picture shows at once";
  step();
  const Image* picture = ui().loadingScreen->transform().find("back")->gameObject().getComponent<Image>();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(picture->sprite.rfind("loading_", 0), 0u) << "one theme's poster: " << picture->sprite;
  EXPECT_EQ(plays("click_1"), 1);
  click("gameButton");  // a second press while it loads changes nothing
  EXPECT_EQ(plays("click_1"), 1);
  // A Handle can tell that its object was destroyed, which a raw pointer could not.
  Handle<GameController> old = &game();
  // One step has already run since the click, so these 15 make 16 steps, or 0.32 s, just short of
  // the third of a second.
  step(15);  // 0.32 s
  EXPECT_TRUE(old.isValid());
  step();  // 0.34 s: the controller goes first, the new scene replaces the old one at the frame's end
  EXPECT_FALSE(old.isValid());
  ASSERT_NE(GameController::inst(), nullptr);
  EXPECT_NE(GameController::inst(), old.get());
  EXPECT_EQ(ProgressHandler::inst(), store);
}

TEST_F(GameSceneTest, TheMenuHelperLoadsAtOnceAndLeavesTheControllerToTheSceneChange) {
  GameObject& buttons = createObject("helper");
  auto& helper = buttons.addComponent<MenuHelper>();
  // Goes through InFrame so the load is requested in the middle of an update, as a real click
  // would do it. The captured helper sits on the same object as the component that calls it.
  buttons.addComponent<InFrame>().call = [&helper] { helper.goToGameScene(); };
  Handle<GameController> old = &game();
  step();
  EXPECT_TRUE(old.isValid()) << "nothing is destroyed before the load";
  step();
  EXPECT_FALSE(old.isValid());
  EXPECT_NE(GameController::inst(), nullptr);
}

TEST_F(GameSceneTest, TheMenuBarGoesAwayWithTheFirstTouchOfARunAndTheHintWithTheFirstLevel) {
  EXPECT_NE(findObject("DolniMenu"), nullptr);
  press();
  step();
  EXPECT_EQ(findObject("DolniMenu"), nullptr) << "the run's HUD has no menu bar";
  EXPECT_NE(findObject("firstLevelHint"), nullptr);
  // Sets the level directly, so the hint's removal is tested without having to play a piece.
  game().setLevel(1);
  step();
  EXPECT_EQ(findObject("firstLevelHint"), nullptr);
}

TEST_F(GameSceneTest, TheLootboxEffectShowsOnceAfterAWinningRoll) {
  // The particle renderer starts switched off, so seeing it on afterwards can only be the work of
  // startMe.
  Template effect{"effect", [](GameObject& root) {
                    root.addComponent<ParticleSystem>().setRendererEnabled(false);
                    root.addComponent<startMe>();
                  }};
  auto shown = [&] {
    GameObject* e = instantiate(effect);
    // The new object needs a frame to run before its renderer can be judged.
    step();
    return e->getComponent<ParticleSystem>()->rendererEnabled();
  };
  // The flag is static and so outlives Worlds and tests; it is set here rather than assumed.
  GameController::LootBoxParticle = false;
  EXPECT_FALSE(shown());
  GameController::LootBoxParticle = true;
  EXPECT_TRUE(shown());
  EXPECT_FALSE(GameController::LootBoxParticle);
  // The winning roll was used up by the effect before, so a second one stays hidden.
  EXPECT_FALSE(shown());
}

TEST_F(GameSceneTest, SmallHelpersDieSwitchAnAnimatorAndLetThePlayerChargeAgain) {
  // Sound is needed for the last check, which counts a played clip.
  startWorldWithSound();
  GameObject& standIn = createObject("standIn");
  standIn.addComponent<die>();
  step();
  EXPECT_EQ(findObject("standIn"), nullptr);

  GameObject& chest = createObject("chest");
  auto& switcher = chest.addComponent<animationcontroller>();
  switcher.animator = &chest.addComponent<Animator>();
  switcher.active(true);
  EXPECT_TRUE(switcher.animator->getBool("active"));
  switcher.active(false);
  EXPECT_FALSE(switcher.animator->getBool("active"));

  game().setCanPlay(false);
  createObject("level").addComponent<LEVEL_scripts>().canPlay();
  EXPECT_TRUE(game().CanPlay());
  EXPECT_EQ(plays("special_7"), 1);
}

TEST_F(GameSceneTest, EveryGameSceneStartIsOneGameStartLineInTheEventsLog) {
  game().restartGame();
  // 20 steps are 0.4 s, enough to cover the 0.33 s delay before the restart's load.
  step(20);
  Analytics::flush();
  const std::string events = fileText(data_ / "events.log");
  // One line comes from the fixture's own start and one from the restart.
  EXPECT_EQ(std::count(events.begin(), events.end(), '\n'), 2);
  EXPECT_NE(events.find(R"({"event":"game_start","time":")"), std::string::npos);
}

// Counts the frames and physics steps its scene runs after the game controller is gone.
class OrphanedFrames : public Component {
 public:
  // Must be set before the first frame, since tally writes through it without a check. It points
  // at a local of the test.
  int* count = nullptr;

 protected:
  void update() override { tally(); }
  void fixedUpdate() override { tally(); }

 private:
  void tally() {
    // Both kinds of update land here, so a single frame or physics step without a controller is
    // enough to raise the count.
    if (!GameController::inst()) ++*count;
  }
};

// A restart destroys the controller before the load: from then on the old scene stands still
// rather than running a frame without it.
TEST_F(GameSceneTest, TheOldSceneRunsNoFrameAfterARestartDestroyedItsController) {
  int orphaned = 0;
  createObject("watcher").addComponent<OrphanedFrames>().count = &orphaned;
  // Lets the watcher run once while the controller still exists, so it is already active when the
  // restart comes.
  step();
  game().restartGame();
  step(50);  // the 0.33 s before the change, the load, the new scene's first frames
  ASSERT_NE(GameController::inst(), nullptr);
  EXPECT_EQ(findObject("watcher"), nullptr) << "the old scene is gone";
  EXPECT_EQ(orphaned, 0);
}

TEST_F(GameSceneTest, TheDonationCardOpensOnTheCanvasRefusesAnAddressThatIsNotHttpsAndCloses) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // click. The World is already running by then, so the address has to be read from disk later
  // than start-up.
  std::ofstream(data_ / "prefs.json") << R"({"donate_url":"file:///etc/passwd"})";
  click("donateButton");
  GameObject* card = findObject("DonatePopUp");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->transform().parent(), &findObject("Canvas")->transform());
  // Must exist before the call below, or the refusal would be logged unseen.
  log::Capture capture;
  card->getComponent<donateManager>()->openPatreon();
  EXPECT_TRUE(capture.contains("refused to open 'file:///etc/passwd'"));
  card->getComponent<donateManager>()->closePopUp();
  step();
  EXPECT_EQ(findObject("DonatePopUp"), nullptr);
}

}  // namespace
}  // namespace rc::test
