#pragma once
// One running game per data folder: an exclusive `flock` on the file "rail-charge.lock" in it,
// held while the object lives and released by the kernel when the process ends in any way.
//
//   DataFolderLock lock(DataFolder::path());
//   if (lock.inUse()) { std::cerr << "in use by process " << lock.holder() << "\n"; return 3; }
//   if (!lock.held()) log::warn("no lock: {}", lock.error());   // no lock file: the game goes on
//
// Two copies on one folder would each overwrite the other's saves with their own older progress.
// The holder writes its process id into the file, so a second copy can say who holds it.

#include <filesystem>
#include <string>

namespace rc {

class DataFolderLock {
 public:
  /// Tries once to take the lock of `folder` (which must exist); never waits.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// True when this process holds the lock.
  bool held() const { return fd_ >= 0; }
  /// True when another process (or another lock object) holds it.
  bool inUse() const { return inUse_; }
  /// While `inUse`: the process id the holder wrote into the lock file (0 when it has not yet).
  long holder() const { return holder_; }
  /// When neither held nor in use: why the lock file could not be opened or locked.
  const std::string& error() const { return error_; }
  /// The lock file.
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  bool inUse_ = false;
  long holder_ = 0;
  std::string error_;
};

}  // namespace rc
