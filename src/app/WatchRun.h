#pragma once
// Watching a verified run: `rail-charge --watch RUN_ID` fetches the run from the cloud service
// (GET /api/runs/{run}) and plays its record back, in the window with the HUD or headless with the
// usual summary line, in a throwaway data folder, so the player's own progress, settings and
// account are never touched: nothing is saved there, uploaded, reported, and no ticket is taken.
//
//   ScratchFolder folder("rail-watch");
//   if (auto code = prepareWatch(options, folder.path(), std::cerr)) return *code;  // told why
//   // options.run.replayFile is the run's record; the data folder is `folder`
//
//   // From the board, in the running game (the player's progress saved, the World gone first):
//   Result<std::unique_ptr<WatchedRun>> watched = WatchedRun::begin(run);
//   if (watched) { ...a World that plays watched.value()->replay()... }
//   watched = Result<std::unique_ptr<WatchedRun>>::failure("left");  // the player's folder is back
//
// Only a verified run is watched: one still being checked may yet be refused, and a refused one is
// not a run the game could have played. A record of another simulation version would play another
// game, so it is refused with "update the game".

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/ScratchFolder.h"
#include "platform/core/Result.h"
#include "services/cloud/GameService.h"

namespace rc {

struct CommandLine;
class ReplayFile;

/// A run from the board being watched in the running game: while it lasts, the game's data folder
/// is a throwaway one holding the run's record (and the player's settings) and the cloud is off,
/// so nothing of the watched run reaches the player's save, account or board; as it goes, the
/// player's folder and service are back.
class WatchedRun {
 public:
  /// Moves the game into a folder of its own with `run`'s record (a run that watchRefusal lets
  /// through); the failure says why not. The player's progress must be on disk already.
  static Result<std::unique_ptr<WatchedRun>> begin(const GameService::RunState& run);
  ~WatchedRun();
  WatchedRun(const WatchedRun&) = delete;
  WatchedRun& operator=(const WatchedRun&) = delete;

  /// The record to play.
  const std::shared_ptr<ReplayFile>& replay() const { return replay_; }

 private:
  WatchedRun();

  ScratchFolder folder_;
  std::filesystem::path playerFolder_;
  std::string playerService_;
  std::shared_ptr<ReplayFile> replay_;
};

/// Why `run` cannot be watched by this game, as one sentence; "" when it can.
std::string watchRefusal(const GameService::RunState& run);

/// Fetches `options.watch` from the service (the command line's --cloud-url, else the player's
/// preferences), writes its record into `folder`, moves the game's data folder there with the
/// cloud switched off, and points `options.run.replayFile` at the record. On failure it tells
/// `err` why and returns the exit code: 4 (no such run, not verified, another version's record,
/// no service set), 5 (the service could not be reached or answered something unreadable), 2
/// (the record could not be written).
std::optional<int> prepareWatch(CommandLine& options, const std::string& folder, std::ostream& err);

}  // namespace rc
