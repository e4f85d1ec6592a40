#pragma once
// Slows down password guessing and mass registration, across every instance that shares the
// database. Each attempt is checked and booked in one transaction before its password is hashed,
// so a burst of attempts counts every one of them, however many arrive at once.
//
// Logins: an address with `maxAddressFailures` failed logins within the window is refused until
// the oldest leaves it. Past `freeFailures` failures for one e-mail, each further attempt from an
// address that has failed recently waits twice as long as the one before (2 s, 4 s, 8 s, ... at
// most the window): guessing slows to a crawl, while the owner, from an address with no recent
// failures, still logs in with the right password. A right password takes its own attempt back
// and clears the e-mail's failures.
//
// Registrations: at most `registrationsPerAddress` per address and `registrationsInAll` in all
// within an hour.
//
//   LoginAttempt attempt = limiter.beginLogin(email, address, now);
//   if (attempt.wait) return tooMany(*attempt.wait);
//   ... right password: limiter.succeeded(attempt, email);  hashing busy: limiter.withdraw(attempt);

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/CloudStore.h"

namespace rc::cloud {

struct LimitSettings {
  std::int64_t windowSeconds = 15 * 60;      ///< how far back failed logins count
  std::int64_t freeFailures = 5;             ///< failures of one e-mail before each attempt must wait
  std::int64_t maxAddressFailures = 20;      ///< failures from one address before it is refused
  std::int64_t registrationsPerAddress = 10;  ///< per address within an hour
  std::int64_t registrationsInAll = 1000;     ///< by everyone within an hour
};

/// A booked attempt: a wait in seconds when it was refused instead.
struct LimitedAttempt {
  std::optional<std::int64_t> wait;
  std::vector<std::int64_t> booked;
};

class LoginLimiter {
 public:
  LoginLimiter(CloudStore& store, LimitSettings settings) : store_(store), settings_(settings) {}

  /// Checks and books a login (or another password check) for `email` from `address`.
  LimitedAttempt beginLogin(const std::string& email, const std::string& address, std::int64_t now);
  /// Checks and books a registration from `address`.
  LimitedAttempt beginRegistration(const std::string& address, std::int64_t now);

  /// The password was right: the attempt is taken back and the e-mail's failures forgotten.
  void succeeded(const LimitedAttempt& attempt, const std::string& email);
  /// The attempt did not happen after all (the hashing queue was full): it is taken back.
  void withdraw(const LimitedAttempt& attempt);

 private:
  CloudStore& store_;
  const LimitSettings settings_;
};

}  // namespace rc::cloud
