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
// Only a verified run is watched: one still being checked may yet be refused, and a refused one is
// not a run the game could have played. A record of another simulation version would play another
// game, so it is refused with "update the game".

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "services/cloud/GameService.h"

namespace rc {

struct CommandLine;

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
