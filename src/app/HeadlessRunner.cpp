#include "app/HeadlessRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>
#include <utility>

#include "app/AutoPlayer.h"
#include "app/ExitCodes.h"
#include "app/AutoShopper.h"
#include "app/ProgressOnExit.h"
#include "app/QuitSignals.h"
#include "app/ReplayFile.h"
#include "app/RunSession.h"
#include "game/flow/RunInputs.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/TrainEvents.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/AtomicFile.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "scenes/AdCards.h"
#include "scenes/GameLooks.h"
#include "scenes/GameSetup.h"

namespace rc {
namespace {

// Resident memory of this process in KiB (0 where /proc is missing).
long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

// Where the headless touch lands: the middle of the default window.
constexpr Vec2 kTouchPoint{540, 960};
// Frames of a run given neither --frames nor --levels.
constexpr long kDefaultFrames = 600;
// Frames an autoplay run may take per level before it counts as stuck.
constexpr long kFramesPerLevelLimit = 2000;

// Counts the run's crashes, game overs and continues on the hubs of each newly loaded game scene.
class RunCounter {
 public:
  explicit RunCounter(RunSummary& summary) : summary_(summary) {}
  void attachIfNewScene() {
    GameEvents* game = GameEvents::inst();
    TrainEvents* train = TrainEvents::inst();
    if (!game || !train || game == attached_.get()) return;
    attached_ = game;
    game->GameOver.attach(nullptr, [this] { ++summary_.gameOvers; });
    game->GameContinued.attach(nullptr, [this] { ++summary_.continues; });
    train->TrainCrashed.attach(nullptr, [this] { ++summary_.crashes; });
  }

 private:
  RunSummary& summary_;
  Handle<GameEvents> attached_;
};

// A played record is over once every run of it started, its last inputs were taken and the run
// ended, or the run stood without an input for a minute after its last one (the player left it).
bool playedOut(const RunSession& session, const ReplayFile& replay, const GameController* game, long idleFrames) {
  constexpr long kIdleFrames = 3000;
  if (session.inputsLeft() || session.runsStarted() < replay.runs()) return false;
  return (game && game->GameStatus() == StatusMW::GAMEOVER) || idleFrames > kIdleFrames;
}

// The record's simulation version must be this game's: another version's inputs would play
// another game.
Result<std::shared_ptr<ReplayFile>> openReplay(const std::string& path, long maxBytes) {
  Result<std::shared_ptr<ReplayFile>> opened = ReplayFile::open(path, maxBytes);
  if (!opened) return opened;
  const ReplayFile& replay = *opened.value();
  if (replay.versioned() && replay.simulation() != kSimulationVersion) {
    return Result<std::shared_ptr<ReplayFile>>::failure(
        fmt::format("{} was recorded by simulation version {}; this game plays version {} (update the game)", path,
                    replay.simulation(), kSimulationVersion));
  }
  return opened;
}

// The calls still on their way as the run ends — the report of its last game over, above all —
// are let finish (each within the client's own time limit), so a soak's last run reaches the
// board as the window game's would.
void finishCalls(World& world) {
  auto* http = world.system<HttpClient>();
  if (!http) return;
  constexpr auto kLongest = std::chrono::seconds(10);
  const auto until = std::chrono::steady_clock::now() + kLongest;
  while (http->pending() > 0 && std::chrono::steady_clock::now() < until && !quitSignalled()) {
    http->deliver();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

int HeadlessRunner::run() {
  std::shared_ptr<ReplayFile> replay;
  if (!options_.replayFile.empty()) {
    Result<std::shared_ptr<ReplayFile>> opened = openReplay(options_.replayFile, options_.replayMaxBytes);
    if (!opened) {
      summary_.fault = opened.error();
      std::cerr << "rail-charge: " << opened.error() << "\n";
      return exitcode::kFileFailed;
    }
    replay = std::move(opened).value();
  }
  const bool playsRecord = replay && replay->versioned();

  // SIGTERM, SIGINT and SIGHUP end the run between two frames, with the summary and the last save
  // as at its planned end, as they close the window game.
  catchQuitSignals();
  const auto started = std::chrono::steady_clock::now();
  Input::reset();
  // Nothing is drawn here: the tiles' and pieces' own scenery meshes are not built.
  GameLooks::setOwnMeshesBuilt(false);
  World world({.seed = options_.seed, .maxFixedStepsPerFrame = 8});
  setUpGameWorld(world);
  if (!playsRecord) addHouseAds(world, options_.ads);
  RunSession session(world, {.seed = options_.seed,
                             .replay = playsRecord ? replay : nullptr,
                             .keepAll = !options_.recordFile.empty()});
  world.loadScene(firstSceneIndex());

  summary_ = {};
  RunCounter counter(summary_);
  AutoPlayer player;
  AutoShopper shopper;
  player.missEvery = options_.missEvery;
  const long frameLimit = options_.frames > 0                          ? options_.frames
                          : options_.autoplay && options_.levels > 0 ? kFramesPerLevelLimit * (options_.levels + 1)
                          : playsRecord                              ? kMaxRecordStep
                                                                     : kDefaultFrames;
  long lastInputFrame = 0;
  if (options_.lootbox) player.instead = [&shopper](GameController& game) { return shopper.visit(game); };
  for (long frame = 0; frame < frameLimit && !quitSignalled(); ++frame) {
    counter.attachIfNewScene();
    GameController* game = GameController::inst();
    if (options_.autoplay && options_.levels > 0 && game && game->Level() >= options_.levels) break;
    if (playsRecord && options_.frames == 0) {
      if (session.inputsLeft()) lastInputFrame = frame;
      if (playedOut(session, *replay, game, frame - lastInputFrame)) break;
    }
    // A player's own inputs for physics step S go in before the frame that runs step S.
    const long upcomingStep = world.fixedStepCount() + 1;
    std::vector<bool> touches;
    if (replay && !playsRecord) replay->takeUpTo(upcomingStep, [&](bool down) { touches.push_back(down); });
    if (options_.autoplay) {
      // A new run starts at once, or in the game scene the lootbox visit ends in.
      const AutoPlayer::GameOverAnswer answer = player.answerGameOver();
      if (answer == AutoPlayer::GameOverAnswer::Restarted || answer == AutoPlayer::GameOverAnswer::WentElsewhere) {
        ++summary_.runs;
      }
      if (options_.lootbox) {
        shopper.beforeFrame(world);
        player.endRun = shopper.wantsToShop();
      }
      for (bool down : player.beforeFrame()) touches.push_back(down);
    }
    for (bool down : touches) down ? Input::pointerDown(kTouchPoint) : Input::pointerUp(kTouchPoint);
    world.advance(World::kFixedStep);
    summary_.frames = frame + 1;
    if (const GameController* g = GameController::inst()) summary_.bestLevel = std::max(summary_.bestLevel, g->Level());
  }
  finishCalls(world);
  summary_.fault = session.fault();
  if (playsRecord && summary_.fault.empty() && (session.inputsLeft() || session.runsStarted() < replay->runs())) {
    summary_.fault = "the record goes on beyond the end of the run";
  }
  summary_.start = session.currentStart();
  summary_.record = session.currentRun();

  // As the window game does when it closes: the coins a combo paid are saved only then.
  int code = saveProgressOnExit() ? exitcode::kDone : exitcode::kFileFailed;
  if (!options_.recordFile.empty() && !writeFileAtomic(options_.recordFile, session.recording())) {
    code = exitcode::kFileFailed;
  }
  const GameController* game = GameController::inst();
  const ProgressHandler* progress = ProgressHandler::inst();
  summary_.level = game ? game->Level() : 0;
  summary_.over = game && game->GameStatus() == StatusMW::GAMEOVER;
  summary_.coins = progress ? progress->coins : 0;
  summary_.boxes = shopper.boxesOpened();
  summary_.themes = AutoShopper::themesOwned();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  summary_.challengesWon = player.challengesWon();
  summary_.challengesLost = player.challengesLost();
  summary_.powerups = player.powerupsBought();
  if (options_.quiet) return code;
  std::cout << fmt::format("level={} best={} coins={} crashes={} gameovers={} continues={} runs={} frames={} status={}",
                           summary_.level, summary_.bestLevel, summary_.coins, summary_.crashes, summary_.gameOvers,
                           summary_.continues, summary_.runs, summary_.frames,
                           game ? statusName(game->GameStatus()) : "none");
  std::cout << fmt::format(" challenges_won={} challenges_lost={} powerups={}", summary_.challengesWon,
                           summary_.challengesLost, summary_.powerups);
  if (options_.lootbox) std::cout << fmt::format(" boxes={} themes={}", summary_.boxes, summary_.themes);
  std::cout << '\n';
  std::cout << fmt::format("wall={:.3f}s levels_per_second={:.0f} rss_kib={}\n", wall,
                           wall > 0 ? summary_.bestLevel / wall : 0.0, residentKiB());
  return code;
}

}  // namespace rc
