#pragma once
// HeadlessRunner: plays the game scene without a window, one physics step per frame, driven by a
// replay file (or nothing), printing a summary line — for tests, shared runs and soak runs.
//
//   HeadlessRunner runner(options);
//   return runner.run();

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rc {

struct RunOptions {
  long frames = 600;
  std::uint64_t seed = 1;
  std::string recordFile;  // writes every pointer down/up with its physics-step number
  std::string replayFile;  // plays such a file back
  bool trace = false;      // one JSON line per game event on standard output
  bool autoplay = false;   // a computed player presses and releases
  int levels = 0;          // with autoplay: stop once a run reaches this level (0: run the frames)
  int missEvery = 0;       // with autoplay: every Nth launch goes off with no charge (0: none)
  bool ads = true;         // the house ads; false turns them off (nothing is ever offered)
  bool lootbox = false;    // with autoplay: spend the coins in the lootbox after each game over
};

/// One pointer event of a replay: `down` or `up` in physics step `step`.
struct ReplayEvent {
  bool down;
  long step;
};

/// Parses a replay file's text ("down STEP" / "up STEP" lines; blank lines and '#' comments
/// ignored). nullopt with `error` set on the first malformed line.
std::optional<std::vector<ReplayEvent>> parseReplay(const std::string& text, std::string& error);

/// What a headless run counted.
struct RunSummary {
  long frames = 0;
  int level = 0;
  int bestLevel = 0;
  int coins = 0;
  int crashes = 0;
  int gameOvers = 0;
  int continues = 0;
  int runs = 1;
  int boxes = 0;   // lootboxes opened (--lootbox)
  int themes = 0;  // distinct themes owned at the end
};

class HeadlessRunner {
 public:
  explicit HeadlessRunner(RunOptions options) : options_(std::move(options)) {}
  /// Runs the frames (or the autoplay levels); returns the process exit code.
  int run();
  /// The counts of the last run.
  const RunSummary& summary() const { return summary_; }

 private:
  RunOptions options_;
  RunSummary summary_;
};

}  // namespace rc
