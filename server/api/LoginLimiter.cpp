/*
 * Limits logins and registrations by events booked in the store under an e-mail or address
 * subject. Each begin call weighs the recent events and returns either a wait or the ids booked; a
 * booking goes on counting until succeeded or withdraw removes it.
 */
#include "api/LoginLimiter.h"

#include <algorithm>

namespace rc::cloud {
namespace {

constexpr std::int64_t kHour = 3600;

std::string emailSubject(const std::string& email) { return "login:email:" + email; }
std::string addressSubject(const std::string& address) { return "login:address:" + address; }

// Seconds until the oldest of `window`'s events is older than `length`.
std::int64_t untilOldestLeaves(const EventWindow& window, std::int64_t length, std::int64_t now) {
  // At least 1: an event exactly `length` old would otherwise give a wait of 0.
  return std::max<std::int64_t>(1, window.oldest + length - now);
}

}  // namespace

LimitedAttempt LoginLimiter::beginLogin(const std::string& email, const std::string& address, std::int64_t now) {
  const std::int64_t window = settings_.windowSeconds;
  const Booking booking = store_.book(
      {emailSubject(email), addressSubject(address)}, now - window, now,
      [&](const std::vector<EventWindow>& seen) -> std::optional<std::int64_t> {
        const EventWindow& byEmail = seen[0];
        const EventWindow& byAddress = seen[1];
        if (byAddress.count >= settings_.maxAddressFailures) return untilOldestLeaves(byAddress, window, now);
        // An address with no events in the window skips the e-mail's delay, so failures made
        // elsewhere do not hold it up.
        if (byEmail.count < settings_.freeFailures || byAddress.count == 0) return std::nullopt;
        // Three failures beyond the free ones give 2 << 3 = 16 seconds from the latest; 5 seconds
        // later, 11 remain. Capping at 20 keeps the shift in range.
        const std::int64_t doublings = std::min<std::int64_t>(byEmail.count - settings_.freeFailures, 20);
        const std::int64_t delay = std::min<std::int64_t>(window, std::int64_t{2} << doublings);
        if (now >= byEmail.latest + delay) return std::nullopt;
        return byEmail.latest + delay - now;
      });
  return LimitedAttempt{booking.wait, booking.ids};
}

LimitedAttempt LoginLimiter::beginRegistration(const std::string& address, std::int64_t now) {
  const Booking booking = store_.book(
      {"register:address:" + address, "register:all"}, now - kHour, now,
      [&](const std::vector<EventWindow>& seen) -> std::optional<std::int64_t> {
        if (seen[0].count >= settings_.registrationsPerAddress) return untilOldestLeaves(seen[0], kHour, now);
        if (seen[1].count >= settings_.registrationsInAll) return untilOldestLeaves(seen[1], kHour, now);
        return std::nullopt;
      });
  return LimitedAttempt{booking.wait, booking.ids};
}

void LoginLimiter::succeeded(const LimitedAttempt& attempt, const std::string& email) {
  store_.unbook(attempt.booked);
  // The e-mail's earlier failures are cleared too, while the address keeps its other events.
  store_.clearEvents(emailSubject(email));
}

void LoginLimiter::withdraw(const LimitedAttempt& attempt) { store_.unbook(attempt.booked); }

}  // namespace rc::cloud
