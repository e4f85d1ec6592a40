/*
 * Drives a game run from the record's line stream. beginRun moves the ReplayFile to its next run
 * and fixes the step that run's numbers count from; onFrameBegin then passes each due line to
 * take. Ad lines set ready_ and showing_, from which the ad queries are answered. The first
 * mismatch stays in fault_, and playing goes on after it.
 */
#include "app/RecordPlayer.h"

#include <fmt/format.h>

#include "app/ReplayFile.h"
#include "game/flow/RunInputs.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "progress/ProgressHandler.h"

namespace rc {

bool RecordPlayer::beginRun(World& world, RunStart& start) {
  const std::optional<RunStart> next = replay_->nextRun();
  if (replay_->skipped() > 0) {
    refuse({}, fmt::format("{} inputs of the run before were left when it ended", replay_->skipped()));
  }
  playing_ = next.has_value();
  if (!next) return false;
  start = *next;
  Random::seed(start.seed);
  if (ProgressHandler* progress = ProgressHandler::inst()) {
    progress->coins = start.coins;
    progress->maxScore = static_cast<float>(start.best);
    progress->games_since_reward_ad_1 = start.offers[0];
    progress->games_since_reward_ad_2 = start.offers[1];
    progress->games_since_reward_ad_3 = start.offers[2];
  }
  ready_ = start.adReady;
  showing_ = false;
  runStartStep_ = world.fixedStepCount();
  return true;
}

bool RecordPlayer::inputsLeft() const { return playing_ && replay_->inputsLeft(); }

void RecordPlayer::onFrameBegin(World& world) {
  if (!playing_) return;
  // The coming frame runs step count + 1, while the record counts from the run's start: with 100
  // steps done at both, inputs up to step 1 are taken.
  replay_->takeInputs(world.fixedStepCount() + 1 - runStartStep_, [this](const RecordLine& input) { take(input); });
}

void RecordPlayer::take(const RecordLine& input) {
  switch (input.kind) {
    case RecordLineKind::Down:
    case RecordLineKind::Up:
      RunInputs::touch(input.kind == RecordLineKind::Down);
      break;
    case RecordLineKind::Click:
      if (!RunInputs::click(input.action)) refuse(input, fmt::format("no '{}' button to click", input.action));
      break;
    case RecordLineKind::AdReady: ready_ = true; break;
    case RecordLineKind::AdGone: ready_ = false; break;
    case RecordLineKind::AdCompleted:
    case RecordLineKind::AdSkipped:
      if (!showing_) {
        refuse(input, "an ad ended that was not shown");
        break;
      }
      // Lowered before the event fires, so a handler that asks about ads already sees this one as
      // over.
      showing_ = false;
      input.kind == RecordLineKind::AdCompleted ? rewardedAdCompleted.invoke() : rewardedAdSkipped.invoke();
      break;
    default: break;
  }
}

// The first fault is the one that says why the run went its own way; the rest follow from it.
void RecordPlayer::refuse(const RecordLine& input, const std::string& why) {
  if (!fault_.empty()) return;
  fault_ = input.kind == RecordLineKind::Blank ? why : fmt::format("step {}: {}", input.step, why);
  log::warn("Replay: {}", fault_);
}

void RecordPlayer::showRewardedAd() {
  // Showing uses the ad up: even after showing_ drops, another needs an AdReady line or a new run
  // that starts with one.
  if (!isRewardedAdReady()) return;
  showing_ = true;
  ready_ = false;
}

// Leaves showing_ alone, so no completed or skipped line is expected for it.
void RecordPlayer::showInterstitialAd() { ready_ = false; }

}  // namespace rc
