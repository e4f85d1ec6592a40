#include "platform/storage/AtomicFile.h"

#include <signal.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/log/Log.h"
#include "platform/storage/internal/FolderSync.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// Distinguishes the temporary files of concurrent writers within one process; the pid in the
// name separates processes.
std::atomic<unsigned> tempCounter{0};

fs::path temporaryPathFor(const fs::path& path) {
  // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict for "." + std::string.
  std::string name(1, '.');
  name += path.filename().string();
  name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter.fetch_add(1));
  return path.parent_path() / name;
}

// What failed, for the one warning line: the step and the system's reason.
struct Failure {
  const char* step;
  int error;
};

std::optional<Failure> writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Failure{"write", errno};
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return std::nullopt;
}

// Creates the temporary file with `mode`, fills it and forces it to disk. The file is closed
// on every path; the caller removes it when this fails.
std::optional<Failure> writeTemporary(const fs::path& temp, std::string_view data, mode_t mode,
                                      bool exactMode) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return Failure{"create", errno};
  std::optional<Failure> failure = writeAll(fd, data);
  // The umask may have taken bits away; a secret needs exactly its mode before it gets its name.
  if (!failure && exactMode && ::fchmod(fd, mode) != 0) failure = Failure{"chmod", errno};
  if (!failure && ::fsync(fd) != 0) failure = Failure{"fsync", errno};
  if (::close(fd) != 0 && !failure) failure = Failure{"close", errno};
  return failure;
}

// The failure each file's writes are meeting, until one succeeds. A full disk fails every save of
// a run the same way: the first of each kind is logged, the rest would only bury the log (and the
// terminal) under identical lines. Writes run on several threads. `failing` counts the files in
// `current`, so the question asked once a frame (is any write failing?) needs neither the lock nor
// a path.
struct FailureState {
  std::mutex lock;
  std::map<fs::path, Failure> current;
  std::atomic<std::size_t> failing{0};
};

FailureState& failures() {
  static FailureState state;
  return state;
}

void noteFailure(const fs::path& path, Failure failure) {
  {
    std::lock_guard<std::mutex> guard(failures().lock);
    auto [at, fresh] = failures().current.try_emplace(path, failure);
    failures().failing.store(failures().current.size(), std::memory_order_release);
    const bool sameKind = !fresh && std::strcmp(at->second.step, failure.step) == 0 && at->second.error == failure.error;
    at->second = failure;
    if (sameKind) return;
  }
  log::warn("Could not write {} ({} failed: {}); the old file is kept (until a write succeeds, the same failure "
            "is not logged again)",
            path.string(), failure.step, std::strerror(failure.error));
}

void noteSuccess(const fs::path& path) {
  {
    std::lock_guard<std::mutex> guard(failures().lock);
    if (failures().current.erase(path) == 0) return;
    failures().failing.store(failures().current.size(), std::memory_order_release);
  }
  log::info("Writing {} works again", path.string());
}

bool writeAtomic(const fs::path& path, std::string_view data, mode_t mode, bool exactMode) {
  const fs::path temp = temporaryPathFor(path);
  std::optional<Failure> failure = writeTemporary(temp, data, mode, exactMode);
  if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = Failure{"rename", errno};
  if (failure) {
    noteFailure(path, *failure);
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(path.parent_path());
  noteSuccess(path);
  return true;
}

}  // namespace

bool anyWriteFailing() { return failures().failing.load(std::memory_order_acquire) != 0; }

int writeFailure(const fs::path& path) {
  std::lock_guard<std::mutex> guard(failures().lock);
  const auto found = failures().current.find(path);
  return found == failures().current.end() ? 0 : found->second.error;
}

bool writeFileAtomic(const fs::path& path, std::string_view data) {
  return writeAtomic(path, data, 0666, false);
}

bool writeFileAtomic(const fs::path& path, std::string_view data, fs::perms mode) {
  return writeAtomic(path, data, static_cast<mode_t>(mode), true);
}

Result<std::string> readFile(const fs::path& path, std::size_t maxBytes) {
  const auto refuse = [](std::string reason) { return Result<std::string>::failure(std::move(reason)); };
  // Non-blocking, so that opening a FIFO without a writer returns at once; fstat then tells what
  // the name stands for before a single byte is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(std::string("it cannot be opened: ") + std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuse("it is not a regular file");
  }
  const auto tooLarge = [&] {
    ::close(fd);
    return refuse("it is larger than " + std::to_string(maxBytes) + " bytes");
  };
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  std::string content;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int reason = errno;
      ::close(fd);
      return refuse(std::string("it cannot be read: ") + std::strerror(reason));
    }
    if (got == 0) break;
    content.append(buffer, static_cast<size_t>(got));
    if (content.size() > maxBytes) return tooLarge();  // it grew while we read
  }
  ::close(fd);
  return content;
}

int sweepStaleTemporaries(const fs::path& folder) {
  std::error_code error;
  int removed = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const size_t tag = name.rfind(".tmp-");
    if (name.empty() || name[0] != '.' || tag == std::string::npos) continue;
    // ".<name>.tmp-<pid>-<counter>": the writer's process id tells whether it may still write.
    const std::string rest = name.substr(tag + 5);
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0) continue;
    const std::string digits = rest.substr(0, dash);
    char* end = nullptr;
    const long pid = std::strtol(digits.c_str(), &end, 10);
    if (!end || *end != '\0' || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    if (fs::remove(entry.path(), ignored)) ++removed;
  }
  if (removed > 0) log::info("Removed {} unfinished temporary file(s) in {}", removed, folder.string());
  return removed;
}

}  // namespace rc
