// The window game's frame loop on a window without a screen: the events a real window would
// send are pushed in, and frames run exact time steps.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/QuitSignals.h"
#include "app/ReplayFile.h"
#include "app/WindowApp.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/RunTrace.h"
#include "game/train/TrainController.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/NullWindow.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "progress/TempDataFolder.h"

namespace rc {
namespace {

// Drives a WindowApp by hand: a test pushes events into the window, and they take effect when the
// next frame runs. Members are destroyed in reverse order, so the app goes before the window it
// was built with and the data folder.
class WindowAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.useSubfolder("a");
    // The quit signal is remembered outside the app, so one left by an earlier test would close
    // this game.
    clearQuitSignal();
  }
  void TearDown() override {
    app_.reset();
    // The sink is shared by all games, and a test's sink writes to vectors local to its body, so
    // it must not stay for the next test.
    RunTrace::setSink({});
    Analytics::flush();  // the game_start lines are written off the main thread
  }

  /// A new game in its first frame: the loader's.
  void startInLoader(WindowAppDef def = {}) {
    // The old game goes first. With the assignment below alone, the new one would be built while
    // the old still lived, and start() could take the old GameController for the new scene's.
    app_.reset();
    def.sound = false;
    app_ = std::make_unique<WindowApp>(window_, def);
  }
  /// A new game with its game scene loaded.
  void start(WindowAppDef def = {}) {
    startInLoader(def);
    // The loader brings in the game scene a few frames later.
    for (int i = 0; i < 100 && !GameController::inst(); ++i) app_->frame(World::kFixedStep);
    ASSERT_NE(GameController::inst(), nullptr) << "the loader never loaded the game scene";
  }
  /// Runs `n` frames of one physics step; false when the game asked to close meanwhile.
  bool frames(int n) {
    // Stops at the first frame that asks to close, so fewer than `n` may have run.
    for (int i = 0; i < n; ++i) {
      if (!app_->frame(World::kFixedStep)) return false;
    }
    return true;
  }
  // The defaults describe the left mouse button; a finger id of 0 or more makes it a touch.
  // `position` counts from the top of the window, and for Resized it carries the new size.
  void push(WindowEventType type, glm::vec2 position = {}, int button = 1, std::int64_t finger = -1) {
    window_.push({.type = type, .position = position, .button = button, .finger = finger});
  }
  void key(WindowEventType type, const std::string& name, bool repeat = false, bool ctrl = false,
           bool shift = false) {
    window_.push({.type = type, .key = name, .repeat = repeat, .ctrl = ctrl, .shift = shift});
  }
  void countPauses() {
    // The listener holds its own share of the counter, so a second call, made after another
    // start(), begins again at 0 and leaves the first listener's counter valid.
    auto counter = std::make_shared<int>(0);
    GameEvents::inst()->GamePaused.attach(nullptr, [counter] { ++*counter; });
    pauses_ = counter;
  }

  // Looked up on each call, so after another start() they give the new game's objects. Both need
  // the game scene to be loaded.
  GameController& game() { return *GameController::inst(); }
  TrainController& train() { return *TrainController::inst(); }

  test::TempDataFolder data_;
  NullWindow window_{WindowDef{.width = 540, .height = 960, .headless = true}};
  std::unique_ptr<WindowApp> app_;
  std::shared_ptr<int> pauses_;
};

TEST_F(WindowAppTest, LosingTheFocusMidChargeReleasesThePointerAndPausesTheRun) {
  start();
  frames(2);
  countPauses();
  push(WindowEventType::PointerDown, {270, 480});
  frames(20);
  // The press has to have started the run and begun a charge, or losing the focus would have
  // nothing to interrupt.
  ASSERT_EQ(game().GameStatus(), StatusMW::GAMERUNNING);
  ASSERT_GT(train().currentCharge, 0.0f);

  push(WindowEventType::FocusLost);
  frames(1);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEPAUSE);
  EXPECT_EQ(*pauses_, 1);
  EXPECT_FALSE(Input::getButton(Input::kFire1));
  // Paused, the charge holds still: the bar does not go on swinging without a finger.
  const float charge = train().currentCharge;
  frames(30);
  EXPECT_FLOAT_EQ(train().currentCharge, charge);
  EXPECT_FALSE(train().Moving());

  // Getting the focus back does not resume the run; that takes the invokeResume() below.
  push(WindowEventType::FocusGained);
  frames(1);
  EXPECT_FLOAT_EQ(app_->world().stepFraction(), 0.0f);
  game().invokeResume();  // the pause screen's button
  frames(2);
  EXPECT_TRUE(train().Moving()) << "the release made before the pause launches the train on resume";
  // Another finger is not ignored as "already held".
  frames(400);
  push(WindowEventType::PointerDown, {270, 480});
  frames(1);
  EXPECT_TRUE(Input::getButton(Input::kFire1));
}

TEST_F(WindowAppTest, LosingTheFocusPausesNothingOutsideARunOrWhileTheAutoplayerPlays) {
  start();
  frames(2);
  countPauses();
  game().setGameStatus(StatusMW::GAMEOVER);
  push(WindowEventType::FocusLost);
  frames(1);
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEOVER);
  game().setGameStatus(StatusMW::GAMEMENU);
  game().invokePause();
  push(WindowEventType::FocusLost);  // already paused: no second pause
  frames(1);
  // The one pause is the invokePause() above: neither loss of focus, at the game over or while
  // paused, has added to it.
  EXPECT_EQ(*pauses_, 1);

  start({.autoplay = true});
  countPauses();
  while (train().currentCharge == 0 && app_->world().frameCount() < 500) frames(1);
  // The loop above ends as soon as a charge has begun, so the focus goes while the autoplayer
  // holds its press.
  push(WindowEventType::FocusLost);
  frames(1);
  EXPECT_EQ(*pauses_, 0);
  EXPECT_TRUE(Input::getButton(Input::kFire1)) << "the autoplayer's press is not released";
}

TEST_F(WindowAppTest, MouseFingersAndTheSpaceBarShareFire1WithTheYAxisFromTheBottom) {
  start();
  frames(1);
  auto held = [] { return Input::getButton(Input::kFire1); };

  push(WindowEventType::PointerDown, {100, 200}, 3);  // the right button is not Fire1
  frames(1);
  EXPECT_FALSE(held());
  push(WindowEventType::PointerDown, {100, 200});
  frames(1);
  EXPECT_TRUE(held());
  // The window is 960 high and events count from the top, so 200 becomes 960 − 200 = 760.
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 760));
  push(WindowEventType::PointerDown, {300, 300}, 1, 7);  // a finger while the mouse holds...
  push(WindowEventType::PointerUp, {300, 300}, 1, 7);    // ...cannot let go for it
  frames(1);
  EXPECT_TRUE(held());
  // The mouse began this press, so only its own release ends it.
  push(WindowEventType::PointerUp, {120, 200});
  frames(1);
  EXPECT_FALSE(held());

  key(WindowEventType::KeyDown, "space");
  frames(1);
  EXPECT_TRUE(held());
  EXPECT_TRUE(Input::getKey("space"));
  EXPECT_EQ(Input::mousePosition(), Vec2(270, 480));  // the middle of the window
  push(WindowEventType::PointerUp, {10, 10});         // the mouse does not hold it
  key(WindowEventType::KeyDown, "space", true);       // a repeat is no new press
  frames(1);
  EXPECT_TRUE(held());
  key(WindowEventType::KeyUp, "space");
  frames(1);
  EXPECT_FALSE(held());

  push(WindowEventType::PointerDown, {50, 900}, 1, 2);
  push(WindowEventType::PointerMove, {400, 400});       // the mouse hovering elsewhere
  push(WindowEventType::PointerMove, {60, 880}, 1, 2);  // the finger moving
  frames(1);
  EXPECT_TRUE(held());
  // Only the finger that holds the press moves the pointer: its 880 becomes 960 − 880 = 80, and
  // the hovering mouse at 400, 400 leaves no trace.
  EXPECT_EQ(Input::mousePosition(), Vec2(60, 80));
  push(WindowEventType::PointerUp, {60, 880}, 1, 2);
  key(WindowEventType::KeyDown, "r");
  frames(1);
  EXPECT_FALSE(held());
  EXPECT_TRUE(Input::getKey("r"));
}

TEST_F(WindowAppTest, TypingGoesToTheFocusedFieldAndNotToTheGame) {
  start();
  GameObject& form = app_->world().createObject("form");
  form.addComponent<Canvas>().sortOrder = 5;
  auto& email = form.addChild("email").addComponent<InputField>();
  int ended = 0;
  email.onEndEdit.attach(nullptr, [&ended] { ++ended; });
  frames(1);
  EXPECT_FALSE(window_.textInput());
  email.focus();
  frames(1);
  EXPECT_TRUE(window_.textInput());

  // Characters come only from the text event. The space and "r" keys after it add nothing, and
  // backspace takes the "c", which leaves "ab " with its blank.
  window_.push({.type = WindowEventType::TextInput, .text = "ab c"});
  key(WindowEventType::KeyDown, "space");
  key(WindowEventType::KeyDown, "r");
  key(WindowEventType::KeyDown, "backspace");
  frames(1);
  EXPECT_EQ(email.text, "ab ");
  EXPECT_FALSE(Input::getButton(Input::kFire1));
  EXPECT_FALSE(Input::getKey("r"));

  // Return ends the edit and gives up the focus, so the window stops taking text.
  key(WindowEventType::KeyDown, "return");
  frames(1);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(window_.textInput());
}

TEST_F(WindowAppTest, ResizesReachTheCanvasAndInputAndTinyOrEmptyWindowsKeepPlaying) {
  start();
  push(WindowEventType::Resized, {1080, 1920});
  frames(1);
  EXPECT_EQ(Canvas::screenSize(), Vec2(1080, 1920));
  push(WindowEventType::Resized, {1, 1});
  ASSERT_TRUE(frames(5));
  EXPECT_EQ(Canvas::screenSize(), Vec2(1, 1));
  push(WindowEventType::PointerDown, {0, 0});
  frames(1);
  // In a window one pixel high the top edge is 1 − 0 = 1 from the bottom.
  EXPECT_EQ(Input::mousePosition(), Vec2(0, 1));

  log::Capture capture;
  push(WindowEventType::Resized, {0, 0});  // minimised: nothing to draw, the game goes on
  const long before = app_->world().fixedStepCount();
  ASSERT_TRUE(frames(10));
  // Every frame here lasts exactly one fixed step, so ten frames must add ten steps, drawn or not.
  EXPECT_EQ(app_->world().fixedStepCount(), before + 10);
  // The empty size is not passed on; the canvas keeps the last real one.
  EXPECT_EQ(Canvas::screenSize(), Vec2(1, 1));
  EXPECT_EQ(capture.warnings(), 0);
}

TEST_F(WindowAppTest, ClosingOrAQuitSignalEndsTheFrameLoopAndSavesTheProgressOnce) {
  start();
  frames(2);
  ProgressHandler::inst()->coins = 1234;  // paid by a combo: not saved yet
  push(WindowEventType::Quit);
  EXPECT_FALSE(app_->frame(World::kFixedStep));
  log::Capture capture;
  EXPECT_EQ(app_->finish(), 0);
  // finish() may be called again: it gives the same exit code and does not save a second time, as
  // the count below shows.
  EXPECT_EQ(app_->finish(), 0);
  EXPECT_EQ(capture.count("progress saved"), 1);
  auto saved = SaveSystem::readSaveFile(SaveSystem::savePath());
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(saved.value().coins, 1234);

  start();
  // Must come before the raise: by default SIGTERM would end the test process itself.
  catchQuitSignals();
  ASSERT_TRUE(frames(1));
  std::raise(SIGTERM);
  EXPECT_FALSE(app_->frame(World::kFixedStep));
  // Cleared at once, since the signal outlives this app.
  clearQuitSignal();
  std::filesystem::remove(SaveSystem::savePath());
  // A folder with something in it now stands at the save file's path, so the last save cannot be
  // written there.
  std::filesystem::create_directories(SaveSystem::savePath() + "/in the way");
  EXPECT_EQ(app_->finish(), 2) << "a failed last save is not a clean exit";
}

// `commandLine` is -1 when the option was not given; 0 is a real level on both sides.
struct QualityCase {
  int saved;
  int commandLine;
  int expected;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the fixture's own.
class WindowAppQuality : public WindowAppTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(WindowAppQuality, IsTheCommandLinesLevelOrElseTheSavedOne) {
  ProgressData data;
  data.graphicQuality = GetParam().saved;
  // Saved before start(), so the new game finds the file when it loads its progress.
  ASSERT_TRUE(SaveSystem::writeSaveFile(SaveSystem::savePath(), data));
  start({.quality = GetParam().commandLine});
  EXPECT_EQ(app_->quality().level(), GetParam().expected);
  // The same object, not an equal copy: a level changed through the progress is the one the app
  // uses.
  EXPECT_EQ(ProgressHandler::inst()->quality, &app_->quality());
}

// {4, 1, 1} lets the command line win over the save, and {0, -1, 0} shows that a saved 0 is kept
// and not taken for "nothing saved".
INSTANTIATE_TEST_SUITE_P(Levels, WindowAppQuality,
                         ::testing::Values(QualityCase{4, -1, 4}, QualityCase{4, 1, 1}, QualityCase{0, 5, 5},
                                           QualityCase{0, -1, 0}));

TEST_F(WindowAppTest, TheAutoplayerPlaysTheWindowGameAndItsRecordingPlaysBackTheSame) {
  std::vector<std::string> recorded;
  // Set before start(), so the trace also holds what the game reports while it loads.
  RunTrace::setSink([&](const std::string& line) { recorded.push_back(line); });
  const std::string file = (data_ / "run.txt").string();
  start({.autoplay = true, .levels = 3, .recordFile = file});
  ASSERT_TRUE(app_->steadyClock());
  int n = 0;
  while (app_->frame(World::kFixedStep) && n < 6000) ++n;
  EXPECT_GE(game().Level(), 3);
  ASSERT_EQ(app_->finish(), 0);
  // Read while the app still exists. The replay gets the same number as its limit and so closes
  // after as many frames as the recorded game.
  const long frames = app_->world().frameCount();  // the loader's frames and the closing one too
  app_.reset();

  Result<std::shared_ptr<ReplayFile>> opened = ReplayFile::open(file);
  ASSERT_TRUE(opened) << opened.error();
  std::shared_ptr<ReplayFile> replay = std::move(opened).value();
  std::vector<std::string> replayed;
  // From here on lines go to the second list, so the first stays as the recorded game left it.
  RunTrace::setSink([&](const std::string& line) { replayed.push_back(line); });
  data_.useSubfolder("b");  // a new player again, as the recorded run began
  start({.frames = frames, .replay = replay});
  while (app_->frame(World::kFixedStep)) {
  }
  EXPECT_GE(game().Level(), 3);
  // Compares the whole trace line by line: reaching the same level in another way would not be
  // enough.
  EXPECT_EQ(replayed, recorded);
}

TEST_F(WindowAppTest, AScreenshotThatCannotBeSavedOrIsNeverReachedFailsTheExitCode) {
  const std::string shot = (data_ / "shot.png").string();
  startInLoader({.screenshotFile = shot, .screenshotAt = 0.1});
  log::Capture capture;
  int n = 0;
  while (app_->frame(World::kFixedStep) && n < 100) ++n;
  // `n` counts only the frames that let the game go on. The closing one is not among them, so 4
  // means that the fifth frame reached the time.
  EXPECT_EQ(n, 4);  // closes in the frame that reaches 0.1 s
  EXPECT_EQ(app_->finish(), 1);
  EXPECT_TRUE(capture.contains("could not be saved"));

  // The limit of three frames ends the game long before 1.0 s, so no picture is even tried; that
  // too must give exit code 1.
  startInLoader({.frames = 3, .screenshotFile = shot, .screenshotAt = 1.0});
  while (app_->frame(World::kFixedStep)) {
  }
  EXPECT_EQ(app_->finish(), 1);
  EXPECT_TRUE(capture.contains("before the screenshot's time"));
}

TEST_F(WindowAppTest, MissingFontFilesStillDrawTheGameWithAWarning) {
  // Opened before start(), so it catches warnings given while the fonts load.
  log::Capture capture;
  start({.fonts = {.regularPath = (data_ / "none.ttf").string(), .boldPath = (data_ / "nor.ttf").string()}});
  EXPECT_TRUE(frames(5));
  EXPECT_GT(capture.warnings(), 0);
  EXPECT_TRUE(capture.contains("none.ttf"));
}

TEST_F(WindowAppTest, TheEditingKeysOfADesktopWorkInAField) {
  start();
  GameObject& form = app_->world().createObject("form");
  form.addComponent<Canvas>().sortOrder = 5;
  auto& email = form.addChild("email").addComponent<InputField>();
  auto& password = form.addChild("password").addComponent<InputField>();
  // The two fields point at each other, so Tab goes round between them.
  email.next = &password;
  password.next = &email;
  int submitted = 0;
  password.onSubmit.attach(nullptr, [&submitted] { ++submitted; });
  frames(1);
  email.focus();
  window_.setClipboardText("ann@example.com\n");
  key(WindowEventType::KeyDown, "v", false, true);  // Ctrl+V
  key(WindowEventType::KeyDown, "home");
  key(WindowEventType::KeyDown, "delete");
  key(WindowEventType::KeyDown, "delete", true);  // held: it repeats
  key(WindowEventType::KeyDown, "end");
  key(WindowEventType::KeyDown, "left");
  key(WindowEventType::KeyDown, "left");
  key(WindowEventType::KeyDown, "backspace");
  frames(1);
  EXPECT_EQ(email.text, "n@example.om");
  key(WindowEventType::KeyDown, "v");  // without Ctrl it is only a key (the text comes as text input)
  key(WindowEventType::KeyDown, "tab");
  // Events are handled in order within one frame, so the Tab before this text has already moved
  // the focus and the text lands in the password.
  window_.push({.type = WindowEventType::TextInput, .text = "secret"});
  key(WindowEventType::KeyDown, "right");
  frames(1);
  EXPECT_EQ(InputField::focusedField(), &password);
  EXPECT_EQ(password.text, "secret");
  key(WindowEventType::KeyDown, "tab", false, false, true);  // Shift+Tab
  frames(1);
  EXPECT_EQ(InputField::focusedField(), &email);
  key(WindowEventType::KeyDown, "tab");
  key(WindowEventType::KeyDown, "return");
  frames(1);
  EXPECT_EQ(submitted, 1);
  // The "v" went to the field that had the focus, so the game must not see it as held.
  EXPECT_FALSE(Input::getKey("v"));
}

}  // namespace
}  // namespace rc
