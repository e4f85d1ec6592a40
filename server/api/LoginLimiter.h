#pragma once
// Slows down password guessing: after `maxFailures` failed logins for one e-mail address or from one
// client address within the window, further logins for it are refused (429) until the oldest of
// those failures leaves the window. The failures are kept in the database, so the limit holds
// across every instance of the service that shares it.
//
//   if (auto wait = limiter.retryAfter(email, address, now)) return tooMany(*wait);
//   ... limiter.failed(email, address, now);  or  limiter.succeeded(email);

#include <cstdint>
#include <optional>
#include <string>

#include "store/CloudStore.h"

namespace rc::cloud {

class LoginLimiter {
 public:
  LoginLimiter(CloudStore& store, std::int64_t windowSeconds, std::int64_t maxFailures)
      : store_(store), window_(windowSeconds), maxFailures_(maxFailures) {}

  /// Seconds until a login for this e-mail from this address may be tried again; nothing when it may
  /// be tried now.
  std::optional<std::int64_t> retryAfter(const std::string& email, const std::string& address, std::int64_t now);

  void failed(const std::string& email, const std::string& address, std::int64_t now);

  /// A right password clears the e-mail's failures (not the address's).
  void succeeded(const std::string& email);

 private:
  std::optional<std::int64_t> waitFor(const std::string& subject, std::int64_t now);

  CloudStore& store_;
  const std::int64_t window_;
  const std::int64_t maxFailures_;
};

}  // namespace rc::cloud
