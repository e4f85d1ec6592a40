#pragma once
// HeadlessRunner: plays the game scene without a window, one physics step per frame, driven by a
// replay file (or nothing), printing a summary line — for tests, shared runs and soak runs.
//
//   HeadlessRunner runner(options);
//   return runner.run();

#include <cstdint>
#include <string>

#include "app/RunRecord.h"

namespace rc {

struct RunOptions {
  long frames = 0;         // 0: 600, or with autoplay levels as many as reaching them may take
  std::uint64_t seed = 1;
  std::string recordFile;  // writes every pointer down/up with its physics-step number
  std::string replayFile;  // plays such a file back
  bool trace = false;      // one JSON line per game event on standard output
  bool autoplay = false;   // a computed player presses and releases
  int levels = 0;          // with autoplay: stop once a run reaches this level (0: run the frames)
  int missEvery = 0;       // with autoplay: every Nth launch goes off with no charge (0: none)
  bool ads = true;         // the house ads; false turns them off (nothing is ever offered)
  bool lootbox = false;    // with autoplay: spend the coins in the lootbox after each game over
  long replayMaxBytes = 0; // a replay file larger than this is refused (0: any size)
  bool quiet = false;      // no summary lines (the caller prints its own)
};

/// What a headless run counted.
struct RunSummary {
  long frames = 0;
  int level = 0;
  int bestLevel = 0;
  int coins = 0;
  int crashes = 0;
  int gameOvers = 0;
  /// With autoplay: challenges won and lost, power-ups bought.
  int challengesWon = 0;
  int challengesLost = 0;
  int powerups = 0;
  int continues = 0;
  int runs = 1;
  int boxes = 0;   // lootboxes opened (--lootbox)
  int themes = 0;  // distinct themes owned at the end
  /// A played record: the first input its run could not take, or why the record does not fit the
  /// run (empty: it played as recorded).
  std::string fault;
  /// The run ended in a game over (the status at the end).
  bool over = false;
  /// The last run's starting values and its record.
  RunStart start{};
  std::string record;
};

class HeadlessRunner {
 public:
  explicit HeadlessRunner(RunOptions options) : options_(std::move(options)) {}
  /// Runs the frames or the autoplay levels, whichever ends first, and saves the progress;
  /// returns the process exit code (2 when the replay cannot be read, or the progress or the
  /// recording cannot be written).
  int run();
  /// The counts of the last run.
  const RunSummary& summary() const { return summary_; }

 private:
  RunOptions options_;
  RunSummary summary_;
};

}  // namespace rc
