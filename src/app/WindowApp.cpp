#include "app/WindowApp.h"

#include <time.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "app/ProgressOnExit.h"
#include "app/WatchRun.h"
#include "app/QuitSignals.h"
#include "game/flow/GameController.h"
#include "game/flow/RunInputs.h"
#include "game/train/TrainController.h"
#include "platform/core/MainLoop.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/services/HouseAds.h"
#include "platform/services/PageState.h"
#include "platform/render/SceneRenderer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "progress/PlayerSettings.h"
#include "progress/ProgressHandler.h"
#include "scenes/AdCards.h"
#include "scenes/GameAudio.h"
#include "scenes/GameScene.h"
#include "scenes/GameSetup.h"
#include "scenes/GameSprites.h"
#include "services/cloud/GameService.h"

namespace rc {
namespace {

using Clock = std::chrono::steady_clock;

// How long a minimised window's loop rests between frames, in seconds (nothing is drawn, no vsync
// waits).
constexpr double kHiddenFrameRest = 0.05;

double secondsNow() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

double secondsSince(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Replays, recordings, the autoplayer and screenshots at a game time need the frames of a
// headless run: one physics step each.
FrameClock::Mode clockMode(const WindowAppDef& def) {
  const bool steady =
      def.autoplay || def.replay || !def.recordFile.empty() || !def.screenshotFile.empty();
  return steady ? FrameClock::Mode::Steady : FrameClock::Mode::RealTime;
}

}  // namespace

WindowApp::WindowApp(Window& window, const WindowAppDef& def)
    : def_(def),
      window_(window),
      renderer_(Renderer::create(window)),
      fonts_(def.fonts),
      uiList_(fonts_, 1.0f),
      audio_(def.sound ? std::make_unique<GameAudio>(AudioOutput::System) : nullptr),
      clock_(clockMode(def)),
      cap_(window.refreshRate()) {
  registerGameSprites(sprites_);
  Input::reset();
  applyScreenSize(window_.drawableSize());
  window_.setTextInput(false);
  input_.clipboard = [this] { return window_.clipboardText(); };
  player_.missEvery = def.missEvery;
  if (def.lootbox) player_.instead = [this](GameController& game) { return shopper_.visit(game); };
  gameSceneValues().windowed = true;
  if (def.watchedRun != 0) gameSceneValues().watched = {.run = def.watchedRun};
  buildWorld(def.replay);
}

// The game's World, playing `replay` (a record, or the older form of presses) or the player's own
// game; a run watched from the board is such a record, played in the folder it was moved to.
void WindowApp::buildWorld(const std::shared_ptr<ReplayFile>& replay) {
  world_ = std::make_unique<World>(WorldDef{.seed = def_.seed, .maxFixedStepsPerFrame = 8});
  setUpGameWorld(*world_, audio_.get());
  const bool playsRecord = replay && replay->versioned();
  ads_ = playsRecord ? nullptr : &addHouseAds(*world_, def_.ads);
  session_ = std::make_unique<RunSession>(
      *world_, RunSessionDef{.seed = def_.seed, .replay = playsRecord ? replay : nullptr, .keepAll = !def_.recordFile.empty()});
  offerWatching();
  // The frame rate says something about the machine only on the wall clock, and a level chosen on
  // the command line is kept.
  gameSceneValues().automaticQuality = clockMode(def_) == FrameClock::Mode::RealTime && !watched_ && def_.quality < 0;
  if (!world_->system<SceneRenderer>()) world_->addSystem(std::make_unique<SceneRenderer>());
  world_->loadScene(firstSceneIndex());
  // A watched run keeps the level the player's game shows; its folder holds no saved level.
  if (!watched_) applyStartQuality();
}

// The board's runs can be watched from the player's own game, unless a record is being made or
// played, or the autoplayer plays: their runs would lose their place. A watched run can be left.
void WindowApp::offerWatching() {
  auto* service = world_->system<GameService>();
  if (!service) return;
  if (watched_) {
    service->setWatchHooks({.leave = [this] { leaveAsked_ = true; }});
  } else if (def_.watchedRun != 0) {
    service->setWatchHooks({.leave = [this] { closing_ = true; }});
  } else if (!def_.replay && def_.recordFile.empty() && !def_.autoplay) {
    service->setWatchHooks({.watch = [this](const GameService::RunState& run, const std::string& player) {
      if (std::string why = watchRefusal(run); !why.empty()) return why;
      watchAsked_ = WatchAsk{run, player};
      return std::string();
    }});
  }
}

// Between two frames, never inside one: the World goes and another takes its place.
void WindowApp::switchWorldIfAsked() {
  if (watchAsked_) {
    const WatchAsk asked = std::move(*watchAsked_);
    watchAsked_.reset();
    startWatching(asked.run, asked.player);
  } else if (leaveAsked_) {
    leaveAsked_ = false;
    stopWatching();
  }
}

void WindowApp::startWatching(const GameService::RunState& run, const std::string& player) {
  // The player's progress is on disk before the player's World goes.
  saveProgressOnExit();
  session_.reset();
  world_.reset();
  Result<std::unique_ptr<WatchedRun>> watched = WatchedRun::begin(run);
  if (!watched) {
    log::warn("Window: run {} cannot be watched: {}", run.run, watched.error());
    buildWorld(def_.replay);
    return;
  }
  log::info("Window: watching run {} of {}", run.run, player);
  watched_ = std::move(watched).value();
  gameSceneValues().watched = {.run = run.run, .name = player};
  buildWorld(watched_->replay());
}

void WindowApp::stopWatching() {
  session_.reset();
  world_.reset();
  gameSceneValues().watched = {};
  watched_.reset();  // the player's folder and service are back
  log::info("Window: back to the player's game");
  buildWorld(def_.replay);
}

WindowApp::~WindowApp() {
  // The next game built in this process is the player's own again.
  gameSceneValues().watched = {};
}

void WindowApp::applyStartQuality() {
  ProgressHandler* progress = ProgressHandler::inst();
  int level = def_.quality;
  if (level < 0) level = progress ? progress->graphicQuality : quality_.level();
  quality_.setLevel(level, true);
  // Later changes of the level by the game (its quality screen) reach the renderer too.
  if (progress && !progress->quality) progress->quality = &quality_;
  log::info("Window: quality \"{}\"", quality_.current().name);
}

int WindowApp::run() {
  catchQuitSignals();
  return runMainLoop(
      [this]() -> std::optional<FrameRest> {
        const double started = secondsNow();
        const double seconds = frameSeconds(started);
        cap_.setAmbient(ambientView());
        cap_.frameStarted(started);
        if (!frame(seconds)) return std::nullopt;
        return restAfterFrame();
      },
      [this] { return finish(); });
}

double WindowApp::frameSeconds(double now) {
  followRankedRun();
  const double seconds = clock_.tick(now);
  if (clock_.stalled()) world_->resetClock();
  return seconds;
}

// A run the service will rank is replayed there one physics step a frame: it is played so too,
// on the steady clock at true speed; the other runs keep the clock the options chose.
void WindowApp::followRankedRun() {
  const FrameClock::Mode mode = session_->ranked() || watched_ ? FrameClock::Mode::Steady : clockMode(def_);
  if (mode != clock_.mode()) clock_.setMode(mode);
}

// A person watching the steady clock sees the game at its true speed, and no frame starts sooner
// than a display refresh after the one before; a screenshot or a fixed number of frames (the
// benchmarks) runs as fast as the window allows. A hidden window and the ambient menu need not
// wake to the microsecond.
FrameRest WindowApp::restAfterFrame() const {
  const double slowFrames = def_.slowFramesMs / 1000.0;
  if (window_.minimized()) return {slowFrames + kHiddenFrameRest, false};
  if (!def_.screenshotFile.empty() || def_.frames > 0) return {slowFrames};
  const double now = secondsNow();
  return {slowFrames + std::max(cap_.untilNextFrame(now), steadyClock() ? clock_.aheadOfWallTime(now) : 0.0),
          !cap_.ambient()};
}

// The menu and the pause screen only drift and twinkle; on the wall clock they are paced at the
// ambient rate. The steady clock's frames are its game time, so they keep their pace.
bool WindowApp::ambientView() const {
  const GameController* game = GameController::inst();
  if (steadyClock() || !game) return false;
  const StatusMW status = game->GameStatus();
  return status == StatusMW::GAMEMENU || status == StatusMW::GAMEPAUSE;
}

bool WindowApp::frame(double seconds) {
  switchWorldIfAsked();
  lastFrame_.presentSeconds = showDrawnPicture();
  const Clock::time_point began = Clock::now();
  const double cpuBegan = threadCpuSeconds();
  window_.pollEvents([this](const WindowEvent& e) { handle(e); });
  if (quitSignalled()) closing_ = true;
  if (closing_) return false;
  feedPresses();
  world_->advance(seconds);
  afterAdvance();
  draw(began, cpuBegan);
  publishState();
  if (!def_.frameLogFile.empty()) logFrame(began);
  checkEnd();
  return !closing_;
}

// What the HUD shows and whether the train moves, for the page the browser build runs in.
void WindowApp::publishState() {
  const GameController* game = GameController::inst();
  const ProgressHandler* progress = ProgressHandler::inst();
  const TrainController* train = TrainController::inst();
  PageState::publish(fmt::format(R"({{"frames":{},"status":{},"level":{},"coins":{},"speed":{}}})", ++framesShown_,
                                 game ? static_cast<int>(game->GameStatus()) : -1, game ? game->Level() : 0,
                                 progress ? progress->coins : 0, train ? train->speed : 0.0f));
}

// Kept in memory (a line is some 30 bytes) and written as the game closes, so the log costs the
// frames it measures no disk writes.
void WindowApp::logFrame(Clock::time_point began) {
  if (frameLog_.empty()) frameLog_ = "# frame cpu_ms interval_ms baked_points present_ms\n";
  const double interval = lastBegan_ == Clock::time_point{} ? 0.0 : std::chrono::duration<double>(began - lastBegan_).count();
  lastBegan_ = began;
  fmt::format_to(std::back_inserter(frameLog_), "{} {:.3f} {:.3f} {} {:.3f}\n", world_->frameCount(),
                 lastFrame_.cpuSeconds * 1000, interval * 1000, lastFrame_.drawn.bakedPoints, lastFrame_.presentSeconds * 1000);
}

void WindowApp::handle(const WindowEvent& event) {
  switch (event.type) {
    case WindowEventType::Quit:
      closing_ = true;
      break;
    case WindowEventType::Resized:
      applyScreenSize(event.position);
      break;
    case WindowEventType::FocusLost:
      loseFocus();
      break;
    case WindowEventType::FocusGained:
    case WindowEventType::Restored:
      regainFocus();
      break;
    case WindowEventType::Minimized:
      break;
    default:
      input_.handle(event, window_.drawableSize());
      break;
  }
}

// A window of no size (minimised on some systems) keeps the last real size.
void WindowApp::applyScreenSize(glm::ivec2 size) {
  if (size.x < 1 || size.y < 1) return;
  Canvas::setScreenSize(size);
  Input::setScreenSize(size);
}

// A finger lifted as the window goes away is a release: the game hears it in a frame of no time
// before the pause, as it would hear a real one. Paused, the train keeps its charge and is
// launched with it once the player resumes; an ad's countdown waits for the player too. The
// autoplayer and a replay go on playing, and a screenshot waits for its time: clicking another
// window spoils neither.
void WindowApp::loseFocus() {
  if (def_.autoplay || def_.replay || watched_ || !def_.screenshotFile.empty()) return;
  if (ads_) ads_->setFocused(false);
  input_.releaseAll();
  world_->advance(0);
  GameController* game = GameController::inst();
  if (!game) return;
  const StatusMW status = game->GameStatus();
  if (status == StatusMW::GAMEMENU || status == StatusMW::GAMERUNNING) {
    log::info("Window: focus lost, game paused");
    // Through the pause button where it shows, so a recording hears the pause.
    if (!RunInputs::click("pause")) game->invokePause();
  }
}

void WindowApp::regainFocus() {
  if (ads_) ads_->setFocused(true);
  world_->resetClock();
  clock_.restart();
}

void WindowApp::feedPresses() {
  const long upcomingStep = world_->fixedStepCount() + 1;
  if (def_.replay && !def_.replay->versioned()) {
    def_.replay->takeUpTo(upcomingStep, [this](bool down) { pressMiddle(down); });
  }
  if (!def_.autoplay) return;
  player_.answerGameOver();
  if (def_.lootbox) {
    shopper_.beforeFrame(*world_);
    player_.endRun = shopper_.wantsToShop();
  }
  for (bool down : player_.beforeFrame()) pressMiddle(down);
}

// Presses of the replay and the autoplayer land in the middle of the window.
void WindowApp::pressMiddle(bool down) {
  const Vec2 middle = glm::vec2(window_.drawableSize()) * 0.5f;
  down ? Input::pointerDown(middle) : Input::pointerUp(middle);
}

void WindowApp::afterAdvance() {
  const bool typing = InputField::focusedField() != nullptr;
  if (typing != textInput_) {
    window_.setTextInput(typing);
    textInput_ = typing;
  }
  if (quality_.changes() != qualityApplied_) {
    renderer_->setQuality(quality_.current());
    qualityApplied_ = quality_.changes();
  }
  followFullscreen();
}

// The settings panel's switch and F11 both change full screen: a changed setting goes to the
// window, a window changed by F11 goes to the setting, and the choice is kept for the next start.
void WindowApp::followFullscreen() {
  PlayerSettings* settings = PlayerSettings::inst();
  if (!settings) return;
  if (settings->fullscreen() != fullscreenChosen_) {
    fullscreenChosen_ = settings->fullscreen();
    if (window_.fullscreen() != fullscreenChosen_) window_.setFullscreen(fullscreenChosen_);
  } else if (window_.fullscreen() != fullscreenChosen_) {
    fullscreenChosen_ = window_.fullscreen();
    settings->setFullscreen(fullscreenChosen_);
  }
}

// The automatic quality measures only frames that show the game at work: drawn, and not paused.
void WindowApp::noteMeasurable(bool drawn) {
  const GameController* game = GameController::inst();
  quality_.setFramesMeasurable(drawn && !(game && game->GameStatus() == StatusMW::GAMEPAUSE));
}

void WindowApp::draw(Clock::time_point began, double cpuBegan) {
  const glm::ivec2 size = window_.drawableSize();
  const bool drawn = !window_.minimized() && size.x >= 1 && size.y >= 1;
  noteMeasurable(drawn);
  if (!drawn) return;
  // A switch of full screen that the window did not get changes no size and sends no resize;
  // the layout follows the size the window has, whatever was reported on the way.
  if (glm::vec2(size) != Canvas::screenSize()) applyScreenSize(size);
  ui_.draw(*world_, uiList_, sprites_, size);
  renderer_->render(world_->system<SceneRenderer>()->frame(*world_), &uiList_);
  // The steps are float seconds: a frame within a microsecond of the time is the one asked for.
  if (!def_.screenshotFile.empty() && world_->time() + 1e-6 >= def_.screenshotAt) takeScreenshot();
  lastFrame_ = {threadCpuSeconds() - cpuBegan, secondsSince(began), lastFrame_.presentSeconds, renderer_->stats()};
  picturePending_ = true;
  if (!shown_) {
    showDrawnPicture();
    shown_ = true;
    log::info("Window: first frame shown after {:.0f} ms", secondsSince(def_.started) * 1000);
  }
}

// A frame's picture is shown as the next frame begins, on time, rather than as soon as it is
// drawn: the renderer hands it over to be drawn (to the GPU, or a software rasteriser's threads)
// and the loop rests meanwhile, so pictures reach the screen a frame's period apart however long
// each one took to draw, up to a period. Returns the seconds presenting took.
double WindowApp::showDrawnPicture() {
  if (!picturePending_) return 0.0;
  picturePending_ = false;
  const Clock::time_point presenting = Clock::now();
  window_.present();
  return secondsSince(presenting);
}

void WindowApp::takeScreenshot() {
  closing_ = true;
  screenshotTried_ = true;
  if (renderer_->screenshot(def_.screenshotFile)) {
    log::info("Window: screenshot at {:.2f} s saved to {}", world_->time(), def_.screenshotFile);
    return;
  }
  log::warn("Window: the screenshot {} could not be saved", def_.screenshotFile);
  exitCode_ = 1;
}

void WindowApp::checkEnd() {
  if (def_.frames > 0 && world_->frameCount() >= def_.frames) closing_ = true;
  const GameController* game = GameController::inst();
  if (def_.autoplay && def_.levels > 0 && game && game->Level() >= def_.levels) closing_ = true;
}

int WindowApp::finish() {
  if (finished_) return exitCode_;
  finished_ = true;
  if (!def_.screenshotFile.empty() && !screenshotTried_) {
    log::warn("Window: the game closed at {:.2f} s, before the screenshot's time {:.2f} s", world_->time(),
              def_.screenshotAt);
    exitCode_ = 1;
  }
  if (!saveProgressOnExit() && exitCode_ == 0) exitCode_ = 2;
  if (!def_.recordFile.empty() && !writeFileAtomic(def_.recordFile, session_->recording())) exitCode_ = 2;
  if (!def_.frameLogFile.empty() && !writeFileAtomic(def_.frameLogFile, frameLog_)) exitCode_ = 2;
  return exitCode_;
}

}  // namespace rc
