#pragma once
// Reading a file written by --record, for playing it back.
//
//   std::string error;
//   auto events = loadReplayFile("run.replay", error);
//   if (!events) std::cerr << "rail-charge: " << error << "\n";

#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"

namespace rc {

/// The events of the replay file `path`; nullopt with `error` naming the file and what is wrong
/// when it cannot be read or a line is malformed.
std::optional<std::vector<ReplayEvent>> loadReplayFile(const std::string& path, std::string& error);

}  // namespace rc
