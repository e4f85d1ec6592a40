#pragma once
// The verifier (`rail-charge --verify FILE`): replays one run record headless, with no window,
// sound or ads of its own, in a throwaway data folder, and prints its verdict as one JSON line:
//   {"verdict":"ok","level":7,"seed":4,"coins":120,"best":14,"steps":2210}
//   {"verdict":"refused","reason":"step 90: no 'jump' button to click"}
//
// "ok" means the record played as recorded: every input was taken where it was recorded (a button
// clicked only where it showed and could be clicked — a power-up only with the coins the run had,
// a continue only once), the record holds exactly one run of this game's simulation version, and
// it ended in a game over after its last input; `level` is the level it reached, and `seed`,
// `coins` and `best` what it started from, for the caller to hold against what it allowed. The
// process limits its own CPU time and memory first, so a hostile record ends it (SIGXCPU, or an
// allocation that fails) rather than stalling or exhausting the machine.
//
//   int code = runVerify({.file = "run.txt", .cpuSeconds = 10, .memoryMiB = 512}, std::cout);

#include <iosfwd>
#include <string>

namespace rc {

struct VerifyDef {
  std::string file;
  /// CPU seconds the process may use (0: no limit).
  int cpuSeconds = 20;
  /// Address space in MiB (0: no limit; not applied under AddressSanitizer, whose shadow memory
  /// alone is larger).
  int memoryMiB = 1024;
  /// A record file larger than this is refused unread.
  long maxBytes = 1 << 20;
};

/// Prints the verdict on `out`; returns 0 when a verdict was printed, 2 when the throwaway data
/// folder could not be made.
int runVerify(const VerifyDef& def, std::ostream& out);

}  // namespace rc
