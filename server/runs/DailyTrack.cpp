/*
 * Derives the daily track's seed and converts between Unix times, day texts and day counts. The
 * seed is a keyed hash of the day's exact text, so the same secret and text give the same seed and
 * nothing is stored. seedOf hashes whatever text it is given; dayNumber is the check for a day
 * that comes from outside.
 */
#include "runs/DailyTrack.h"

#include <sodium.h>

#include <chrono>
#include <cstdio>

namespace rc::cloud {
namespace {

// Two to four decimal digits at `at`, as a number; -1 when one is not a digit.
int digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::uint64_t DailyTrack::seedOf(std::string_view day) const {
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret_.data()), secret_.size());
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(day.data()), day.size());
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_final(&state, mac);
  std::uint64_t seed = 0;
  // Going from byte 7 down leaves mac[0] lowest: bytes 01 02 followed by six zeros give 0x0201,
  // which is 513.
  for (int i = 7; i >= 0; --i) seed = (seed << 8) | mac[i];
  sodium_memzero(&state, sizeof state);
  return seed & kSeedMask;
}

std::string utcDay(std::int64_t unixSeconds) {
  // Rounding down, not towards zero, keeps times before 1970 on their own day: -1 is 1969-12-31.
  const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(
      std::chrono::sys_seconds(std::chrono::seconds(unixSeconds)));
  const std::chrono::year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::optional<std::int64_t> dayNumber(std::string_view text) {
  // The length comes first, so the fixed positions read here and by digits lie inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int year = digits(text, 0, 4);
  const int month = digits(text, 5, 2);
  const int day = digits(text, 8, 2);
  if (year < 0 || month < 0 || day < 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // Refuses digits in the right places that name no date, such as month 13.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date).time_since_epoch().count();
}

std::string newDailySecret() {
  unsigned char random[32];
  randombytes_buf(random, sizeof random);
  char hex[sizeof random * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, random, sizeof random);
  sodium_memzero(random, sizeof random);
  return std::string(hex, sizeof hex - 1);
}

}  // namespace rc::cloud
