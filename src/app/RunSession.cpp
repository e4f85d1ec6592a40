/*
 * Gives each run its seed and keeps the record of what happens in it. The constructor adds the
 * systems to the World and hooks into RunInputs; from then on the runStarts hook chooses the seed
 * and opens the run in the recorder, and the touch and click hooks pass inputs on to it. When a
 * versioned record is given, its player is asked first to start each run.
 */
#include "app/RunSession.h"

#include <memory>

#include "app/RecordPlayer.h"
#include "app/ReplayFile.h"
#include "app/RunRecorder.h"
#include "game/flow/RunInputs.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/services/AdService.h"
#include "progress/ProgressHandler.h"
#include "services/cloud/GameService.h"

namespace rc {
namespace {

// The seed of the session's run `index` after the first: one step of SplitMix64 from the game's
// seed, so neighbouring runs get unrelated tracks.
std::uint64_t laterRunSeed(std::uint64_t seed, int index) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(index);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// What the run reads from the progress store and the ad service as it starts.
RunStart readStart(World& world, std::uint64_t seed) {
  RunStart start{.seed = seed};
  // Without a ProgressHandler the coins, best and offers stay 0.
  if (const ProgressHandler* progress = ProgressHandler::inst()) {
    start.coins = progress->coins;
    start.best = static_cast<int>(progress->maxScore);
    start.offers[0] = progress->games_since_reward_ad_1;
    start.offers[1] = progress->games_since_reward_ad_2;
    start.offers[2] = progress->games_since_reward_ad_3;
  }
  const AdService* ads = AdService::find(world);
  start.adReady = ads && ads->isRewardedAdReady();
  return start;
}

}  // namespace

RunSession::RunSession(World& world, RunSessionDef def) : world_(world), def_(std::move(def)) {
  // The World owns both systems; player_ and recorder_ only point at them. The player goes in
  // before the recorder is built because the recorder's constructor looks up the ad service it
  // will listen to.
  if (def_.replay && def_.replay->versioned()) {
    auto player = std::make_unique<RecordPlayer>(def_.replay);
    player_ = player.get();
    world_.addSystem(std::move(player));
  }
  auto recorder = std::make_unique<RunRecorder>(world_, def_.keepAll);
  recorder_ = recorder.get();
  world_.addSystem(std::move(recorder));
  if (auto* service = world_.system<GameService>()) {
    service->setRunReport([this]() -> std::optional<GameService::RunReport> {
      // Evaluated when the service asks, so the report carries the run's inputs up to that moment;
      // a run without a ticket gives no report.
      if (ticketRun_ == 0) return std::nullopt;
      return GameService::RunReport{ticketRun_, currentRun()};
    });
  }
  RunInputs::setHooks({.runStarts = [this] { runStarts(); },
                       .touched = [this](bool down) { recorder_->touched(down); },
                       .clicked = [this](std::string_view action) { recorder_->clicked(action); }});
}

RunSession::~RunSession() {
  // The hooks and the report function hold `this`, so both are taken back before the session goes.
  RunInputs::setHooks({});
  if (auto* service = world_.system<GameService>()) service->setRunReport({});
}

void RunSession::runStarts() {
  RunStart played{};
  // Cleared first, so a ticket never carries over to the next run.
  ticketRun_ = 0;
  if (!player_ || !player_->beginRun(world_, played)) {
    // The first run plays def_.seed unchanged; the third, with runs_ at 2, plays
    // laterRunSeed(def_.seed, 2). This branch is also reached when the player has no run to start,
    // but then no ticket is taken.
    played.seed = runs_ == 0 ? def_.seed : laterRunSeed(def_.seed, runs_);
    // A ticket's run plays the seed the service chose, so that it can be ranked.
    GameService* service = player_ ? nullptr : world_.system<GameService>();
    if (const std::optional<GameService::Ticket> ticket = service ? service->takeTicket() : std::nullopt) {
      played.seed = ticket->seed;
      ticketRun_ = ticket->run;
    }
    Random::seed(played.seed);
  }
  ++runs_;
  recorder_->beginRun(readStart(world_, played.seed));
}

std::string RunSession::recording() const { return recorder_->recording(); }
std::string RunSession::currentRun() const { return recorder_->currentRun(); }
const RunStart& RunSession::currentStart() const { return recorder_->currentStart(); }

const std::string& RunSession::fault() const {
  // The function returns a reference, so the empty text must outlive the call.
  static const std::string none;
  return player_ ? player_->fault() : none;
}

bool RunSession::inputsLeft() const { return player_ && player_->inputsLeft(); }

}  // namespace rc
