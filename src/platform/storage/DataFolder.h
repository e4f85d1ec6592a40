#pragma once
// The folder where the game keeps what lasts between runs (save file, preferences, credentials).
//
//   rc::DataFolder::setOverride(options.dataDir);          // from --data-dir, before first use
//   std::filesystem::path save = rc::DataFolder::path() / "save.hi";
//
// Without an override the folder is $XDG_DATA_HOME/rail-charge, else ~/.local/share/rail-charge.
// It is created (mode 0700) on first use. When that default folder cannot be created or written
// (no writable home) the game still runs: a warning is logged and a fresh private folder under the
// system's temporary folder is used instead, so nothing saved there outlives the machine's next
// clean-up. A folder the player named is never swapped for another: `error` says why it cannot be
// used, and the game refuses to start on it. Main thread only.

#include <filesystem>
#include <string>

namespace rc {

class DataFolder {
 public:
  /// Makes `folder` the data folder from now on (the `--data-dir` option); an empty path removes the
  /// override, so the next `path()` resolves the folder again from the environment.
  static void setOverride(const std::filesystem::path& folder);

  /// The data folder, created on the first call after start-up or `setOverride`; later calls return
  /// the same folder without touching the disk.
  static std::filesystem::path path();

  /// Why the folder given by `setOverride` cannot be used (it is no folder, cannot be created or
  /// is not writable), or "" when it can or when none was given; resolves the folder first.
  static std::string error();

  /// The game's log file: $XDG_STATE_HOME/rail-charge/game.log, else
  /// ~/.local/state/rail-charge/game.log. Not created here; `--data-dir` does not move it.
  static std::filesystem::path logFile();
};

}  // namespace rc
