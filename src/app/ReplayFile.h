#pragma once
// A run record (app/RunRecord.h) read as it plays: the older form of bare "down STEP" / "up STEP"
// lines, or a record with its header, run starts and inputs.
//
//   Result<std::shared_ptr<ReplayFile>> opened = ReplayFile::open("run.replay");
//   if (!opened) std::cerr << "rail-charge: " << opened.error() << "\n";
//   std::shared_ptr<ReplayFile> replay = opened.value();
//   replay->takeUpTo(world.fixedStepCount() + 1, [](bool down) { /* press or release */ });  // older form
//   if (std::optional<RunStart> start = replay->nextRun()) { /* seed, progress */ }           // a record
//   replay->takeInputs(42, [](const RecordLine& input) { /* the run's inputs up to its step 42 */ });
//
// The file is read as it plays, one bounded buffer at a time, so a replay of any length costs the
// same memory. It is checked line by line in a first pass before the game starts, so a malformed
// line is refused at once rather than in the middle of a run. Only a regular file is read: it is
// opened without waiting (a FIFO or a device is refused, never read or blocked on).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/RunRecord.h"
#include "platform/core/Result.h"

namespace rc {

class ReplayFile {
 public:
  /// Opens and checks the file `path` (of at most `maxBytes` when that is above 0); a failure
  /// naming the file and what is wrong (the line, for a malformed or misplaced one).
  static Result<std::shared_ptr<ReplayFile>> open(const std::string& path, long maxBytes = 0);
  ~ReplayFile();
  ReplayFile(const ReplayFile&) = delete;
  ReplayFile& operator=(const ReplayFile&) = delete;

  /// True for a record with its header; false for the older form.
  bool versioned() const { return versioned_; }
  /// The simulation version the record names (0 for the older form).
  int simulation() const { return simulation_; }
  /// How many runs the record holds.
  int runs() const { return runs_; }

  /// The older form: hands `press` every event not yet taken whose step is at most `step`.
  void takeUpTo(long step, const std::function<void(bool down)>& press);
  /// A record: the next run's start values, dropping what is left of the current run's inputs
  /// (their count in `skipped()`); nothing once every run was taken.
  std::optional<RunStart> nextRun();
  /// Hands `take` the current run's inputs not yet taken whose step is at most `step`, in order.
  void takeInputs(long step, const std::function<void(const RecordLine& input)>& take);
  /// True while the current run has inputs not yet taken.
  bool inputsLeft() const;
  /// Inputs the last nextRun() dropped.
  int skipped() const { return skipped_; }

 private:
  class Lines;
  explicit ReplayFile(std::unique_ptr<Lines> lines);
  void readNext();

  std::unique_ptr<Lines> lines_;
  RecordLine next_{};
  bool hasNext_ = false;
  bool versioned_ = false;
  int simulation_ = 0;
  int runs_ = 0;
  int skipped_ = 0;
};

}  // namespace rc
