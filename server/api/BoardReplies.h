#pragma once
// What the leaderboards answer, the same for the all-time board and the daily one: each entry as
// `{rank, name, score, run}` (the name masked) and the `?limit=` they take.
//
//   const std::optional<std::int64_t> limit = readLimit(request);
//   if (!limit) return refuse(response, 422, kLimitMessage);
//   for (const ScoreEntry& entry : top) entries.push_back(scoreJson(entry));

#include <cstdint>
#include <optional>

#include "api/Replies.h"
#include "http/HttpRequest.h"
#include "store/CloudStore.h"

namespace rc::cloud {

/// The most entries one read of a board answers.
inline constexpr std::int64_t kMaxLeaderboardLimit = 100;
inline constexpr const char* kLimitMessage = "The limit must be a whole number from 1 to 100.";

/// One entry of a board, the player's name masked (maskedName).
Json scoreJson(const ScoreEntry& entry);

/// The `limit` of the query (10 without one); nothing when it is not a whole number from 1 to 100.
std::optional<std::int64_t> readLimit(const HttpRequest& request);

}  // namespace rc::cloud
