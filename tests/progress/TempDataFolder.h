#pragma once
// The game's data folder for one test: a fresh folder of its own, removed with everything in it
// when the test ends, after the save writer has finished with it.
//
//   test::TempDataFolder data_;                      // a member of the fixture
//   SaveSystem::SaveProgress(store);                 // lands in data_ / "save.hi"
//   data_.useSubfolder("b");                         // a second player's folder

#include <filesystem>
#include <set>
#include <string>

#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"
#include "progress/SaveSystem.h"

namespace rc::test {

class TempDataFolder {
 public:
  TempDataFolder() { DataFolder::setOverride(folder_.path()); }
  ~TempDataFolder() {
    SaveSystem::waitForSaves();
    DataFolder::setOverride({});
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  /// The temporary folder itself (the data folder unless a subfolder is in use).
  const std::filesystem::path& path() const { return folder_.path(); }
  std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }
  /// The names of the folder's entries.
  std::set<std::string> entries() const { return folder_.entries(); }

  /// Makes `name` inside the folder the data folder, once the saves of the old one are written.
  void useSubfolder(const std::string& name) {
    SaveSystem::waitForSaves();
    std::filesystem::create_directories(folder_ / name);
    DataFolder::setOverride(folder_ / name);
  }

 private:
  TempFolder folder_;
};

}  // namespace rc::test
