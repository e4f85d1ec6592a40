#pragma once
// A score on the board as a verified run puts it there — a run of that level, and the account's
// best raised with its place in the rank tree — written straight into the service's database, for
// tests of what the board shows (the order, ties, the own entry) that need exact scores.
//
//   std::int64_t run = rankAsVerified(database, "ann@example.com", 12);

#include <cstdint>
#include <string>

#include "store/SqlDatabase.h"

namespace rc::test {

/// Ranks `score` for the account of `email`; returns the run's id.
std::int64_t rankAsVerified(rc::cloud::SqlDatabase& database, const std::string& email, std::int64_t score);

}  // namespace rc::test
