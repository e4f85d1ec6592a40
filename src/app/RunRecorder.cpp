/*
 * Builds the record as one growing text: beginRun appends a run line and notes the World's step
 * count, and write appends each later input numbered from there. Touches, clicks and ad endings
 * arrive as calls, while ad readiness is polled each frame and written only when it changes.
 */
#include "app/RunRecorder.h"

#include "game/flow/RunInputs.h"
#include "platform/core/World.h"
#include "platform/services/AdService.h"

namespace rc {

RunRecorder::RunRecorder(World& world, bool keepAll)
    : world_(world), keepAll_(keepAll), header_(formatHeader(kSimulationVersion)) {
  if (AdService* ads = AdService::find(world)) {
    ads->rewardedAdCompleted.attach(nullptr, [this] { write(RecordLineKind::AdCompleted); });
    ads->rewardedAdSkipped.attach(nullptr, [this] { write(RecordLineKind::AdSkipped); });
  }
}

void RunRecorder::beginRun(const RunStart& start) {
  if (!keepAll_) runs_.clear();
  currentRun_ = runs_.size();
  start_ = start;
  // The run line already states this readiness, so only a later change gets a line.
  adReady_ = start.adReady;
  runs_ += formatRunStart(start);
  runStartStep_ = world_.fixedStepCount();
  inRun_ = true;
}

void RunRecorder::touched(bool down) { write(down ? RecordLineKind::Down : RecordLineKind::Up); }

void RunRecorder::clicked(std::string_view action) { write(RecordLineKind::Click, action); }

void RunRecorder::onFrameBegin(World& world) {
  const AdService* ads = AdService::find(world);
  const bool ready = ads && ads->isRewardedAdReady();
  if (ready == adReady_) return;
  adReady_ = ready;
  write(ready ? RecordLineKind::AdReady : RecordLineKind::AdGone);
}

// The step a frame's inputs first reach is the next one it runs.
void RunRecorder::write(RecordLineKind kind, std::string_view action) {
  // Inputs before the first beginRun belong to no run and are dropped.
  if (!inRun_) return;
  // With a run begun at count 100, an input at count 100 gets step 1.
  runs_ += formatInput(kind, world_.fixedStepCount() + 1 - runStartStep_, action);
}

}  // namespace rc
