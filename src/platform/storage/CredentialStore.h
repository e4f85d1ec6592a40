#pragma once
// Protected storage for the cloud account's token ("vn_token").
//
//   rc::CredentialStore credentials({});               // the Secret Service if one answers, else a file
//   credentials.set("vn_token", token);
//   std::string saved = credentials.get("vn_token").value_or("null");
//   credentials.remove("vn_token");                    // logout
//
// The desktop's Secret Service is used when it answers a first call within the time-out; that is
// decided once per process. Otherwise the token goes to "credentials.json" in the data folder, a
// file only the user can read (0600), and a warning says so once. No call waits longer than the
// time-out, no log line ever shows a stored value, and an unreachable store is a warning and a no-op.
// Calls come from the main thread.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/CredentialFile.h"
#include "platform/storage/SecretService.h"

namespace rc {

class CredentialStore {
 public:
  enum class Backend {
    /// The Secret Service when one answers in time, else the private file.
    Automatic,
    /// Always the private file (tests, machines without a keyring).
    File,
  };

  struct Def {
    /// Where the credentials go; Automatic by default.
    Backend backend = Backend::Automatic;
    /// The folder of the private file; empty means the data folder.
    std::filesystem::path folder;
    /// The longest wait for one answer of the Secret Service; 2 s by default.
    std::chrono::milliseconds timeout{2000};
  };

  /// Prepares the store; the Secret Service is first asked on the first call. No reference to `def`
  /// is kept.
  explicit CredentialStore(const Def& def);

  /// The value stored under `key`, or std::nullopt when there is none or the store cannot be read.
  std::optional<std::string> get(std::string_view key) const;
  /// Stores `value` under `key`; false (with a warning) when it could not be kept.
  bool set(std::string_view key, std::string_view value) const;
  /// Removes the value under `key` from every place it may be kept; a failure is a warning.
  void remove(std::string_view key) const;

 private:
  bool useSecretService() const;

  Backend backend_;
  SecretService service_;
  CredentialFile file_;
};

}  // namespace rc
