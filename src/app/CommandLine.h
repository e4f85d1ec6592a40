#pragma once
// The command line of rail-charge, read into the options of the run, the window and the save
// tools. Every value is checked here, so the rest of the program sees only sound ones.
//
//   CommandLine options;
//   if (auto code = parseCommandLine(argc, argv, options, std::cout, std::cerr)) return *code;
//   // options.run, options.window, options.dataDir ... are all valid
//
// Numbers are whole numbers (or, for --at, a finite number of seconds) inside a stated range;
// an empty value is refused, so an unset variable in a script never falls back to the player's
// own data folder or save file. A usage error prints one line naming the option and what is wrong
// and asks for exit code 64; --help prints the options and the exit-code table and asks for 0.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/WindowAppDef.h"

namespace rc {

struct CommandLine {
  RunOptions run{};
  WindowAppDef window{};
  bool headless = false;
  /// Information lines on the terminal too (not only in the log file).
  bool verbose = false;
  /// Development build: the game's development mode and its extra log lines.
  bool dev = false;
  /// Each new track piece tried by a dummy run and laid anew when that run reaches a coin.
  bool dummyRuns = false;
  /// The world theme worn for this run only (the save keeps the chosen one); none: the saved one.
  std::optional<int> skin{};
  std::string dataDir{};
  /// The cloud service for this run (over the settings' "baseUrl"); empty: the settings' one.
  std::string cloudUrl{};
  std::string dumpSave{};
  /// A run record to verify (and its limits); empty: no verifying.
  std::string verify{};
  int verifyCpuSeconds = 20;
  int verifyMemoryMiB = 1024;
  std::string writeSave{};
  /// A verified run of the cloud service to watch (0: none).
  std::int64_t watch = 0;
};

/// Reads `argv` into `options`. Returns the exit code to end with at once (help shown: 0; a usage
/// error, told on `err`: 64), or nothing when the program should go on.
std::optional<int> parseCommandLine(int argc, const char* const* argv, CommandLine& options, std::ostream& out,
                                    std::ostream& err);

}  // namespace rc
