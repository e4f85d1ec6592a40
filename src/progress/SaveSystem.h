#pragma once
// The save file: one MS-NRBF stream of a `ProgressData` at the data folder followed by "/save.hi".
//
//   rc::SaveSystem::SaveProgress(*rc::ProgressHandler::inst);     // after every lasting change
//   std::optional<rc::ProgressData> saved = rc::SaveSystem::LoadProgress();  // at start-up
//
// Saves are atomic (temporary file, fsync, rename), so a crash or a full disk never leaves a half
// file: a failed save logs a warning and keeps the previous file. A file that exists but cannot be
// read is moved aside as "save.hi.corrupt-<unix time>" with a warning naming it, so the next save
// does not overwrite it, and the game starts as a new player. Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serial/Result.h"
#include "progress/ProgressData.h"

namespace rc {

class ProgressHandler;

class SaveSystem {
 public:
  /// Writes a fresh snapshot of `progress` as the whole save file; false (and a warning) on failure.
  static bool SaveProgress(const ProgressHandler& progress);

  /// The saved record; nothing when there is no file (logged: "Save file neexistuje v " and the
  /// path) or when it cannot be read (moved aside, with a warning).
  static std::optional<ProgressData> LoadProgress();

  /// The data folder followed by "/save.hi".
  static std::string savePath();

  /// Reads any file as a save file (only a regular file of at most 1 MiB), moving nothing; the error
  /// says what is wrong with it. Values outside the game's limits are clamped, one warning each.
  static serial::Result<ProgressData> readSaveFile(const std::filesystem::path& file);

  /// The save file's bytes for `data`, or why the reader would refuse them (over 1 MiB, or past
  /// one of its other limits), so that nothing is written that the next start sets aside.
  static serial::Result<std::string> encodeForReading(const ProgressData& data);

  /// Writes `data` to `file` atomically; false (and a warning naming the file) on failure.
  static bool writeSaveFile(const std::filesystem::path& file, const ProgressData& data);

  /// The code library name written into save files ("RailCharge" unless set).
  static const std::string& libraryName();
  static void setLibraryName(std::string name);
};

}  // namespace rc
