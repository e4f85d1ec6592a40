#pragma once
// A file written by --record ("down STEP" / "up STEP" lines; blank lines and '#' comments
// ignored), played back as the physics steps come.
//
//   Result<std::shared_ptr<ReplayFile>> replay = ReplayFile::open("run.replay");
//   if (!replay) std::cerr << "rail-charge: " << replay.error() << "\n";
//   replay.value()->takeUpTo(world.fixedStepCount() + 1, [](bool down) { /* press or release */ });
//
// The file is read as it plays, one bounded buffer at a time, so a replay of any length costs the
// same memory. It is checked line by line in a first pass before the game starts, so a malformed
// line is refused at once rather than in the middle of a run. Only a regular file is read: it is
// opened without waiting (a FIFO or a device is refused, never read or blocked on).

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Result.h"

namespace rc {

/// One pointer event of a replay: `down` or `up` in physics step `step`.
struct ReplayEvent {
  bool down;
  long step;
};

class ReplayFile {
 public:
  /// Opens and checks the file `path`; a failure naming the file and what is wrong (the line, for
  /// a malformed one).
  static Result<std::shared_ptr<ReplayFile>> open(const std::string& path);
  ~ReplayFile();
  ReplayFile(const ReplayFile&) = delete;
  ReplayFile& operator=(const ReplayFile&) = delete;

  /// Hands `press` every event not yet taken whose step is at most `step`, in file order.
  void takeUpTo(long step, const std::function<void(bool down)>& press);

 private:
  class Lines;
  explicit ReplayFile(std::unique_ptr<Lines> lines);
  void readNext();

  std::unique_ptr<Lines> lines_;
  ReplayEvent next_{};
  bool hasNext_ = false;
};

}  // namespace rc
