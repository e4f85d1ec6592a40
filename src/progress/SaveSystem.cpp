#include "progress/SaveSystem.h"

#include <spdlog/fmt/fmt.h>

#include <ctime>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "progress/ProgressBinary.h"
#include "progress/ProgressHandler.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// Hands out a mutable reference to the one stored name, which the setter and the encoder share. A
// record already encoded keeps the name it was encoded with.
std::string& library() {
  static std::string name(kDefaultLibraryName);
  return name;
}

// A name next to `file` that is not taken yet: "<file>.corrupt-<unix time>", with "-2", "-3", ...
// added when several bad files turn up within one second.
fs::path corruptName(const fs::path& file) {
  const std::string base =
      file.string() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::path candidate = base;
  std::error_code ignored;
  // With the plain name and "-2" both taken, the loop ends on "-3". A failed existence check
  // returns false and so counts as free, which keeps an error from looping forever.
  for (int n = 2; fs::exists(candidate, ignored); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

void moveAside(const fs::path& file, const std::string& reason) {
  const fs::path target = corruptName(file);
  std::error_code error;
  fs::rename(file, target, error);
  // After a failed rename the file stays under its old name; the caller returns no record either
  // way.
  if (error) {
    log::warn("Save file {} cannot be read ({}) and could not be moved aside ({}); starting as a new player",
              file.string(), reason, error.message());
    return;
  }
  log::warn("Save file {} cannot be read ({}); kept it as {} and starting as a new player", file.string(),
            reason, target.string());
}

}  // namespace

void SaveSystem::SaveProgress(const ProgressHandler& progress) {
  // Another store due meanwhile (a copy that is going) is written first, so no asked save is lost.
  if (pending() && pending() != &progress) writePending();
  pending() = &progress;
}

bool SaveSystem::writePending() {
  const ProgressHandler* due = std::exchange(pending(), nullptr);
  return !due || queueSave(ProgressData(*due));
}

const ProgressHandler*& SaveSystem::pending() {
  static const ProgressHandler* store = nullptr;
  return store;
}

bool SaveSystem::queueSave(const ProgressData& data) {
  // Encoded here, at the moment of the change, so the snapshot is consistent; written on the thread.
  Result<std::string> bytes = encodeForReading(data);
  if (!bytes) {
    log::warn("Could not save the progress to {} ({}); the old file is kept", savePath(), bytes.error());
    return false;
  }
  writer().submit(savePath(), std::move(bytes).value());
  return true;
}

bool SaveSystem::waitForSaves() {
  const bool encoded = writePending();
  return writer().flush() && encoded;
}

void SaveSystem::setStorage(BackgroundWriter::WriteFunction write) {
  // The old writer is destroyed before the new one is made, so two writers never work on the same
  // path at once.
  writerSlot().reset();  // writes what the old one still holds
  writerSlot() = std::make_unique<BackgroundWriter>(std::move(write));
}

BackgroundWriter& SaveSystem::writer() {
  std::unique_ptr<BackgroundWriter>& slot = writerSlot();
  if (!slot) slot = std::make_unique<BackgroundWriter>();
  return *slot;
}

// Returns the owning pointer by reference, so that setStorage can replace the writer that later
// writer() calls hand out.
std::unique_ptr<BackgroundWriter>& SaveSystem::writerSlot() {
  static std::unique_ptr<BackgroundWriter> slot;
  return slot;
}

std::string SaveSystem::savePath() { return DataFolder::path().string() + "/save.hi"; }

// Asked once a frame: the save file's path is only built while some write is failing.
int SaveSystem::saveFailure() { return anyWriteFailing() ? writeFailure(savePath()) : 0; }

std::optional<ProgressData> SaveSystem::LoadProgress() {
  writePending();
  const std::string path = savePath();
  // A save still on its way to the disk is newer than the file.
  if (std::optional<std::string> unwritten = writer().unwritten(path)) return decodeProgress(*unwritten).value();
  std::error_code error;
  if (!fs::exists(path, error) && !error) {
    log::info("Save file neexistuje v {}", path);
    return std::nullopt;
  }
  Result<ProgressData> saved = readSaveFile(path);
  if (!saved) {
    moveAside(path, saved.error());
    return std::nullopt;
  }
  return std::move(saved).value();
}

Result<ProgressData> SaveSystem::readSaveFile(const fs::path& file) {
  const Result<std::string> bytes = readFile(file);
  if (!bytes) return Result<ProgressData>::failure(bytes.error());
  Result<ProgressData> data = decodeProgress(bytes.value());
  if (!data) return data;
  for (const std::string& change : data.value().clampToLimits()) {
    log::warn("Save file {}: {}", file.string(), change);
  }
  return data;
}

Result<std::string> SaveSystem::encodeForReading(const ProgressData& data) {
  std::string bytes = encodeProgress(data, library());
  // The reader's own limits, applied to our own bytes: a record it would refuse is never written.
  if (bytes.size() > kMaxReadBytes) {
    return Result<std::string>::failure(
        fmt::format("the record takes {} bytes, more than the {} a save file may hold", bytes.size(), kMaxReadBytes));
  }
  if (const Result<ProgressData> back = decodeProgress(bytes); !back) {
    return Result<std::string>::failure("the save reader would refuse it: " + back.error());
  }
  return bytes;
}

bool SaveSystem::writeSaveFile(const fs::path& file, const ProgressData& data) {
  Result<std::string> bytes = encodeForReading(data);
  if (!bytes) {
    log::warn("Could not write {} ({}); the old file is kept", file.string(), bytes.error());
    return false;
  }
  return writeFileAtomic(file, bytes.value());
}

const std::string& SaveSystem::libraryName() { return library(); }

void SaveSystem::setLibraryName(std::string name) { library() = std::move(name); }

}  // namespace rc
