#pragma once
// ScratchFolder: a new, private folder under the system's temporary folder, removed with
// everything in it when the object goes — the data folder of a run that must leave the player's
// own untouched (a verified record's replay, a watched run).
//
//   ScratchFolder folder("rail-verify");
//   if (folder.path().empty()) { ...none could be made: errno says why... }
//   DataFolder::setOverride(folder.path());

#include <string>

namespace rc {

class ScratchFolder {
 public:
  /// Makes "<tmp>/<prefix>-XXXXXX" (mode 0700); path() is empty when that failed.
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace rc
