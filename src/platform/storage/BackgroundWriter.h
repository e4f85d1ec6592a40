#pragma once
// BackgroundWriter: whole-file writes on a worker (platform/compat/Worker.h), so a frame never
// waits for a disk; in the browser build, which has no threads, each is done as it is submitted.
//
//   rc::BackgroundWriter writer;                   // writes with writeFileAtomic
//   writer.submit(folder / "save.hi", bytes);      // returns at once; the bytes are copied in
//   writer.submit(folder / "save.hi", newer);      // replaces the first if it has not started yet
//   bool ok = writer.flush();                      // closing: waits until everything is on disk
//
// Writes coalesce per file: while one runs, the newest bytes submitted for that file wait and
// every older waiting version is dropped, so a file never goes back to an older version after
// a newer one. A failed write is logged by the write function and the next submit tries again.
// The destructor writes what is still waiting, then stops the worker.

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/compat/Worker.h"

namespace rc {

class BackgroundWriter {
 public:
  /// Writes `bytes` as the whole of `path`; false when it failed (it logs why).
  using WriteFunction = std::function<bool(const std::filesystem::path& path, std::string_view bytes)>;

  /// Starts the worker; `write` runs on it (none: writeFileAtomic).
  explicit BackgroundWriter(WriteFunction write = {});
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  /// Queues `bytes` for `path`, replacing bytes queued for it earlier that are not being written yet.
  void submit(std::filesystem::path path, std::string bytes);

  /// Waits until nothing is queued or being written. True when the last write of every file written
  /// since the previous flush succeeded.
  bool flush();

  /// The newest bytes submitted for `path` that may not be on disk yet (queued or being written).
  std::optional<std::string> unwritten(const std::filesystem::path& path) const;

 private:
  void writeQueued();

  WriteFunction write_;
  mutable std::mutex mutex_;
  std::condition_variable idle_;  // a write finished
  std::map<std::filesystem::path, std::string> queued_;
  std::optional<std::pair<std::filesystem::path, std::string>> writing_;
  std::map<std::filesystem::path, bool> lastWriteOk_;
  Worker worker_;  // last: it starts once everything above exists
};

}  // namespace rc
