/*
 * Counts failed logins in the store under two prefixed subjects, one for the e-mail and one for
 * the client address, so the two kinds never mix. A login must be clear of both.
 */
#include "api/LoginLimiter.h"

#include <algorithm>

namespace rc::cloud {
namespace {
std::string emailSubject(const std::string& email) { return "email:" + email; }
std::string addressSubject(const std::string& address) { return "address:" + address; }
}  // namespace

std::optional<std::int64_t> LoginLimiter::waitFor(const std::string& subject, std::int64_t now) {
  const FailureWindow recent = store_.failures(subject, now - window_);
  if (recent.count < maxFailures_) return std::nullopt;
  // With a window of 900, an oldest failure at 1000 and now at 1600, the wait is 300 seconds. It
  // is never below 1, even at the window's edge.
  return std::max<std::int64_t>(1, recent.oldest + window_ - now);
}

std::optional<std::int64_t> LoginLimiter::retryAfter(const std::string& email, const std::string& address,
                                                     std::int64_t now) {
  const std::optional<std::int64_t> byEmail = waitFor(emailSubject(email), now);
  const std::optional<std::int64_t> byAddress = waitFor(addressSubject(address), now);
  // Both limits must have passed, so the longer wait counts.
  if (byEmail && byAddress) return std::max(*byEmail, *byAddress);
  return byEmail ? byEmail : byAddress;
}

void LoginLimiter::failed(const std::string& email, const std::string& address, std::int64_t now) {
  store_.addFailure({emailSubject(email), addressSubject(address)}, now, now - window_);
}

void LoginLimiter::succeeded(const std::string& email) { store_.clearFailures(emailSubject(email)); }

}  // namespace rc::cloud
