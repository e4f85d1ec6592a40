#include "platform/storage/DataFolder.h"

#include "platform/storage/AtomicFile.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "platform/log/Log.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

struct State {
  fs::path override;
  std::optional<fs::path> resolved;
  std::string overrideError;  // why the override could not be used, as `resolve` found
};

State& state() {
  static State s;
  return s;
}

fs::path homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry && entry->pw_dir ? fs::path(entry->pw_dir) : fs::path();
}

// An XDG base folder counts only when it is an absolute path; anything else is to be ignored.
fs::path xdgFolder(const char* variable, const fs::path& fallback) {
  const char* xdg = std::getenv(variable);
  if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "rail-charge";
  return homeFolder() / fallback / "rail-charge";
}

fs::path defaultFolder() { return xdgFolder("XDG_DATA_HOME", fs::path(".local") / "share"); }

// Creates the parents as usual and the folder itself private to the user. Returns the reason on
// failure.
std::optional<std::string> createPrivateFolder(const fs::path& folder) {
  if (folder.empty()) return "no home folder";
  std::error_code error;
  fs::create_directories(folder.parent_path(), error);
  if (error) return error.message();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
  if (!fs::is_directory(folder, error)) return "it exists and is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::string("not writable: ") + std::strerror(errno);
  return std::nullopt;
}

fs::path temporaryFallback(const fs::path& wanted, const std::string& reason) {
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / "rail-charge-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    log::warn("Could not create the data folder {} ({}) nor a temporary one; saving will fail",
              wanted.string(), reason);
    return wanted;
  }
  log::warn("Could not create the data folder {} ({}); using {} for this run", wanted.string(), reason,
            pattern);
  return pattern;
}

// Only the default folder falls back to a temporary one: a folder the player named and lost that
// way would look like lost progress at every start, and the temporary folders would pile up.
fs::path resolve() {
  State& s = state();
  const fs::path wanted = s.override.empty() ? defaultFolder() : s.override;
  const std::optional<std::string> failure = createPrivateFolder(wanted);
  s.overrideError.clear();
  if (!failure) return wanted;
  if (s.override.empty()) return temporaryFallback(wanted, *failure);
  s.overrideError = *failure;
  log::warn("The data folder {} cannot be used ({}); nothing can be saved there", wanted.string(), *failure);
  return wanted;
}

}  // namespace

void DataFolder::setOverride(const fs::path& folder) {
  // Made absolute now, so that a later change of working folder does not move the data.
  std::error_code ignored;
  state().override = folder.empty() ? folder : fs::absolute(folder, ignored);
  state().resolved.reset();
}

fs::path DataFolder::logFile() { return xdgFolder("XDG_STATE_HOME", fs::path(".local") / "state") / "game.log"; }

std::string DataFolder::error() {
  path();
  return state().overrideError;
}

fs::path DataFolder::path() {
  if (!state().resolved) {
    state().resolved = resolve();
    // Saves cut short by a crash or a kill leave their temporary file behind; clear them once.
    sweepStaleTemporaries(*state().resolved);
  }
  return *state().resolved;
}

}  // namespace rc
