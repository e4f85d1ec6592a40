#pragma once
// The save file: one MS-NRBF stream of a `ProgressData` at the data folder followed by "/save.hi".
//
//   rc::SaveSystem::SaveProgress(*rc::ProgressHandler::inst());   // after every lasting change
//   rc::SaveSystem::writePending();                               // the store, once a frame
//   rc::SaveSystem::waitForSaves();                               // as the game closes
//   std::optional<rc::ProgressData> saved = rc::SaveSystem::LoadProgress();  // at start-up
//
// Saves coalesce: SaveProgress only marks the store as due, and the store's next update (the same
// frame or the next) encodes it once, on the main thread, for a thread of its own to write, so a
// burst of changes costs one write and no frame waits for the disk; closing the game writes what
// is due and waits for it (`waitForSaves`). Writes are atomic (temporary
// file, fsync, rename, folder fsync), so a crash or a full disk never leaves a half file: a failed
// write logs a warning, keeps the previous file, and the next save writes again. A file that exists
// but cannot be read is moved aside as "save.hi.corrupt-<unix time>" with a warning naming it, so
// the next save does not overwrite it, and the game starts as a new player. Main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/storage/BackgroundWriter.h"
#include "progress/ProgressData.h"

namespace rc {

class ProgressHandler;

class SaveSystem {
 public:
  /// Marks `progress` as due to be written as the whole save file: writePending encodes a fresh
  /// snapshot of it. `progress` must stay alive until then (the store writes what is due before it
  /// goes).
  static void SaveProgress(const ProgressHandler& progress);
  /// Encodes the store that is due, if any, and hands it to the save writer; false (and a warning)
  /// when its snapshot cannot be saved at all.
  static bool writePending();
  /// The same for a record (tests and tools that have no store).
  static bool queueSave(const ProgressData& data);
  /// Writes what is due and waits until every queued save is on disk; false when the last write
  /// (or encoding what was due) failed.
  static bool waitForSaves();
  /// Tests: the function the writer writes with (none: atomic file writes). Waits for the old one.
  static void setStorage(BackgroundWriter::WriteFunction write);

  /// The saved record: the newest save not yet on disk, else the file; nothing when there is no
  /// file (logged: "Save file neexistuje v " and the path) or when it cannot be read (moved aside,
  /// with a warning).
  static std::optional<ProgressData> LoadProgress();

  /// The data folder followed by "/save.hi".
  static std::string savePath();
  /// The system's error code (ENOSPC: the disk is full) of the failure the save file's writes are
  /// meeting, 0 while they get through. Main thread; no disk access.
  static int saveFailure();

  /// Reads any file as a save file (only a regular file of at most 1 MiB), moving nothing; the error
  /// says what is wrong with it. Values outside the game's limits are clamped, one warning each.
  static Result<ProgressData> readSaveFile(const std::filesystem::path& file);

  /// The save file's bytes for `data`, or why the reader would refuse them (over 1 MiB, or past
  /// one of its other limits), so that nothing is written that the next start sets aside.
  static Result<std::string> encodeForReading(const ProgressData& data);

  /// Writes `data` to `file` atomically; false (and a warning naming the file) on failure.
  static bool writeSaveFile(const std::filesystem::path& file, const ProgressData& data);

  /// The code library name written into save files ("RailCharge" unless set).
  static const std::string& libraryName();
  static void setLibraryName(std::string name);

 private:
  static BackgroundWriter& writer();
  static std::unique_ptr<BackgroundWriter>& writerSlot();
  static const ProgressHandler*& pending();
};

}  // namespace rc
