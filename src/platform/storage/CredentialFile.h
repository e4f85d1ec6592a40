#pragma once
// The credential store's fallback when no Secret Service answers: one JSON object of strings in a
// file that only the user may read or write (mode 0600, from the moment it is created).
//
//   rc::CredentialFile file(rc::DataFolder::path() / "credentials.json");
//   if (file.set("vn_token", token)) { /* on disk, private */ }
//   std::optional<std::string> saved = file.get("vn_token");
//
// Warnings name the file and the key, never a stored value. Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/StringTable.h"

namespace rc {

class CredentialFile {
 public:
  /// Keeps its values in `file`, which need not exist yet.
  explicit CredentialFile(std::filesystem::path file);

  /// The value under `key`; std::nullopt when there is none or the file cannot be read (warning).
  std::optional<std::string> get(std::string_view key) const;
  /// Stores `value` under `key`, rewriting the file atomically; false (warning) when it cannot.
  bool set(std::string_view key, std::string_view value) const;
  /// Removes `key`; the file goes away with its last value. False (warning) when it cannot.
  bool remove(std::string_view key) const;

 private:
  StringTable read() const;
  bool write(const StringTable& values) const;

  std::filesystem::path file_;
};

}  // namespace rc
