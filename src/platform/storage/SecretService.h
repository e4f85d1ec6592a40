#pragma once
// The desktop's Secret Service (GNOME Keyring, KWallet, KeePassXC) reached through libsecret, for
// the credential store. Every call waits at most its time-out: libsecret's asynchronous API runs on
// a private GLib main context that this class iterates, and a call without an answer in time is
// cancelled, so a missing, hung or locked keyring never freezes the game.
//
//   rc::SecretService service(std::chrono::milliseconds(2000));
//   if (service.probe() && service.store("vn_token", token)) { /* kept in the keyring */ }
//
// Failures are logged as warnings naming the key, never the secret.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace rc {

class SecretService {
 public:
  /// Talks to the Secret Service with at most `timeout` of waiting per call.
  explicit SecretService(std::chrono::milliseconds timeout);

  /// True when the Secret Service answers a lookup in time; when not, logs why at information level.
  bool probe() const;
  /// The secret stored under `key`; std::nullopt when there is none or the service failed (warning).
  std::optional<std::string> lookup(const std::string& key) const;
  /// Stores `secret` under `key` in the default collection; false (warning) on failure.
  bool store(const std::string& key, std::string_view secret) const;
  /// Removes the secret under `key` (nothing stored is fine); false (warning) on failure.
  bool clear(const std::string& key) const;

 private:
  [[maybe_unused]] std::chrono::milliseconds timeout_;  // the browser's storage answers at once
};

}  // namespace rc
