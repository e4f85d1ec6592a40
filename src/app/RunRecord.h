#pragma once
// The lines of a run record, the file --record writes and --replay and --verify read:
//   record format=1 simulation=2
//   run seed=4 coins=120 best=14 offers=3,7,19 ad=1
//   down 12
//   up 40
//   click jump 90
//   ad completed 300
//
// The first line names the record's format and the game's simulation version; each `run` line
// starts one run (one load of the game scene) with the seed it played and the values it read from
// the progress store; the lines after it are that run's inputs, each with the physics step of its
// run that first saw it (1 is the run's first step): the touch surface's downs and ups, the clicks
// of the buttons that change the run, the rewarded ad becoming ready or not and ending watched or
// skipped. Nothing in it depends on the machine: the same record replays to the same end on every
// build. A file of bare `down STEP` / `up STEP` lines (steps of the whole session) is the older
// form, still read. Blank lines and '#' comments are ignored. For example:

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rc {

inline constexpr int kRecordFormat = 1;
/// The last step a record may name (about 23 days of play): a later one is refused, not waited for.
inline constexpr long kMaxRecordStep = 100'000'000;

/// What a run read when it started.
struct RunStart {
  std::uint64_t seed = 0;
  int coins = 0;
  int best = 0;
  /// The progress store's three ad pacing counters (coins offer, interstitial, challenge).
  int offers[3]{};
  /// A rewarded ad was ready.
  bool adReady = false;
};

enum class RecordLineKind { Blank, Header, Run, Down, Up, Click, AdReady, AdGone, AdCompleted, AdSkipped };

struct RecordLine {
  RecordLineKind kind = RecordLineKind::Blank;
  long step = 0;
  /// The clicked button's name (Click).
  std::string action;
  RunStart start{};  // Run
  int format = 0;    // Header
  int simulation = 0;
};

/// One line read; nothing (with `why`) when it is not a record line.
std::optional<RecordLine> parseRecordLine(std::string_view line, std::string& why);

/// The lines as --record writes them, each ending in a newline.
std::string formatHeader(int simulation);
std::string formatRunStart(const RunStart& start);
std::string formatInput(RecordLineKind kind, long step, std::string_view action = {});

}  // namespace rc
