#pragma once
// A score on the board as a verified run puts it there — a run of that level, and the account's
// best raised with its place in the rank tree (and, for a run of a day's daily track, its best of
// that day) — written straight into the service's database through the service's own store code,
// for tests of what the boards show (the order, ties, the own entry) that need exact scores.
//
//   std::int64_t run = rankAsVerified(database, "ann@example.com", 12);
//   std::int64_t daily = rankAsVerified(database, "bob@example.com", 7, "2027-01-04", "record format=1 ...\n");

#include <cstdint>
#include <optional>
#include <string>

#include "store/SqlDatabase.h"

namespace rc::test {

/// Ranks `score` for the account of `email`, its run of `day`'s daily track when given, with
/// `record` as the run's record; returns the run's id.
std::int64_t rankAsVerified(rc::cloud::SqlDatabase& database, const std::string& email, std::int64_t score,
                            const std::optional<std::string>& day = std::nullopt, const std::string& record = "");

}  // namespace rc::test
