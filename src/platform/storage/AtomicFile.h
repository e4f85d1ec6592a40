#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
//   if (!rc::writeFileAtomic(folder / "save.hi", bytes)) {
//     // a warning naming the file and the reason is logged; the old file is untouched
//   }
//   rc::Result<std::string> bytes = rc::readFile(folder / "save.hi");
//   if (!bytes) { /* missing, not a regular file, over 1 MiB or unreadable: bytes.error() says which */ }
//
// A write goes to a temporary file next to the target and is renamed over it only once its
// bytes are on disk, so a crash or power cut at any moment leaves either the old file or the new one.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace rc {

/// Writes `data` to `path` so that a crash at any moment leaves either the old file or the new one:
/// temporary file in the same folder, write, flush, fsync, rename over `path`, fsync of the folder.
/// On failure logs one warning naming the path and the reason (only the first of the same failure of
/// that path until a write of it succeeds, which logs that writing works again), removes the
/// temporary file, leaves any old file untouched, and returns false. The new file gets the usual mode
/// (0666 less the umask).
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data);

/// Same as above, but the new file gets exactly `mode` (e.g. owner_read | owner_write for a secret);
/// the temporary file has that mode from its creation, so the data is never readable by others.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, std::filesystem::perms mode);

/// The system's error code (ENOSPC for a full disk) of the failure the writes of `path` are meeting:
/// that of its last write when it failed, 0 when it succeeded or none was made. Any thread.
int writeFailure(const std::filesystem::path& path);

/// Whether the writes of any file are failing now (a `writeFailure` that is not 0); cheap enough
/// to ask every frame: no lock, no path. Any thread.
bool anyWriteFailing();

/// The most a whole-file read takes in unless told otherwise; every file the game keeps is far smaller.
inline constexpr std::size_t kMaxReadBytes = 1024 * 1024;

/// Reads a whole regular file of at most `maxBytes`; a failure (no log) saying why when it does not
/// exist, cannot be read, is no regular file (a device, a FIFO or a folder is never read from, so it
/// can neither hang nor flood the reader) or is larger.
Result<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

/// Removes the temporary files that writers killed mid-write left in `folder` (those of processes
/// no longer running; a live writer's file is left alone). Returns how many went; one log line
/// when any did.
int sweepStaleTemporaries(const std::filesystem::path& folder);

}  // namespace rc
