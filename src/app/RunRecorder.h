#pragma once
// RunRecorder: writes the record of the session's runs (app/RunRecord.h) as their inputs come —
// the touches and clicks RunInputs hears, and the World's rewarded ad becoming ready or not and
// ending watched or skipped — each with the step of its run that first sees it.
//
//   auto owned = std::make_unique<RunRecorder>(world, true);  // after the ad service; true: keep every run
//   RunRecorder& recorder = *owned;
//   world.addSystem(std::move(owned));
//   recorder.beginRun(RunStart{.seed = 4});                   // as each game scene is built
//   std::string file = recorder.recording();

#include <string>
#include <string_view>

#include "app/RunRecord.h"
#include "platform/core/WorldSystem.h"

namespace rc {

class RunRecorder : public WorldSystem {
 public:
  /// Listens to the ad service `world` has now; `keepAll` keeps every run, else only the current one.
  RunRecorder(World& world, bool keepAll);

  /// A run starts from `start` in the current step.
  void beginRun(const RunStart& start);
  void touched(bool down);
  void clicked(std::string_view action);

  /// The record of every run kept.
  std::string recording() const { return header_ + runs_; }
  /// The record of the current run alone.
  std::string currentRun() const { return header_ + runs_.substr(currentRun_); }
  const RunStart& currentStart() const { return start_; }

  /// Notes the rewarded ad becoming ready or not (after the ad service's own frame start).
  void onFrameBegin(World& world) override;

 private:
  void write(RecordLineKind kind, std::string_view action = {});

  World& world_;
  bool keepAll_;
  std::string header_;
  std::string runs_;
  std::size_t currentRun_ = 0;
  bool inRun_ = false;
  long runStartStep_ = 0;
  bool adReady_ = false;
  RunStart start_{};
};

}  // namespace rc
