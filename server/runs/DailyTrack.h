#pragma once
// The daily track: one seed a UTC day, the same for every player, that nobody can work out before
// the day without the service's daily secret. The seed is the HMAC-SHA-256 of the day's text
// ("2027-01-04") keyed with the secret, its first eight bytes read little-endian and masked to 53
// bits like every ticket's seed (a JSON reader with only doubles reads it exactly).
//
//   DailyTrack daily(secret);
//   std::string today = utcDay(unixSeconds());        // "2027-01-04"
//   std::uint64_t seed = daily.seedOf(today);
//   if (std::optional<std::int64_t> day = dayNumber("2027-01-03")) ...   // a well-formed date

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rc::cloud {

/// Seeds stay below 2^53, so a JSON reader with only doubles (a browser) reads them exactly.
inline constexpr std::uint64_t kSeedMask = (std::uint64_t{1} << 53) - 1;

class DailyTrack {
 public:
  /// `secret` is kept in memory only; it is never logged.
  explicit DailyTrack(std::string secret) : secret_(std::move(secret)) {}

  /// The seed of `day`, a "YYYY-MM-DD" text.
  std::uint64_t seedOf(std::string_view day) const;

 private:
  std::string secret_;
};

/// The UTC day of a Unix time, as "YYYY-MM-DD".
std::string utcDay(std::int64_t unixSeconds);

/// The days since 1970-01-01 of a "YYYY-MM-DD" text naming a real date; nothing for anything else
/// ("2027-02-30", "2027-1-4", " 2027-01-04").
std::optional<std::int64_t> dayNumber(std::string_view text);

/// A new random secret for the daily track, as 64 hexadecimal digits.
std::string newDailySecret();

}  // namespace rc::cloud
