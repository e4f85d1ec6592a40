#include "app/ReplayFile.h"

#include "platform/storage/AtomicFile.h"

namespace rc {

std::optional<std::vector<ReplayEvent>> loadReplayFile(const std::string& path, std::string& error) {
  std::optional<std::string> text = readFile(path);
  if (!text) {
    error = "cannot read the replay file " + path;
    return std::nullopt;
  }
  std::string lineError;
  auto events = parseReplay(*text, lineError);
  if (!events) error = path + ": " + lineError;
  return events;
}

}  // namespace rc
