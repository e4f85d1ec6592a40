#pragma once
// A key-value store of strings that survives restarts (e.g. the cloud account's "vn_email").
//
//   rc::Preferences prefs({});                          // loads <data folder>/prefs.json
//   prefs.setString("vn_email", "ann@example.com");    // written to disk at once
//   std::string email = prefs.getString("vn_email", "null");
//   prefs.deleteKey("vn_email");
//
// The file is one JSON object of strings, read once at creation and rewritten atomically on every
// change. A member that is not a string is left out with a warning (its reader gets its fallback);
// a file that is not a JSON object is moved aside ("prefs.json.corrupt-<unix time>") and the store
// starts empty; a failed write keeps the values in memory for this run. Create one store per file:
// two stores on the same file do not see each other's changes. Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/StringTable.h"

namespace rc {

class Preferences {
 public:
  struct Def {
    /// The file holding the values; empty means "prefs.json" in the data folder.
    std::filesystem::path file;
  };

  /// Loads the values from `def.file`; no reference to `def` is kept.
  explicit Preferences(const Def& def);

  /// The value stored under `key`, or `fallback` when there is none.
  std::string getString(std::string_view key, std::string_view fallback) const;
  /// Stores `value` under `key` and writes the file. A key or value that is not valid UTF-8 cannot be
  /// kept in the file and is refused with a warning.
  void setString(std::string_view key, std::string_view value);
  /// Removes `key` and writes the file; nothing happens when there is no such key.
  void deleteKey(std::string_view key);
  /// True when a value is stored under `key`.
  bool hasKey(std::string_view key) const;

 private:
  void load();
  void save(std::string_view changedKey) const;

  std::filesystem::path file_;
  StringTable values_;
};

}  // namespace rc
