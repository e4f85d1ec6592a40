#pragma once
// The top of the leaderboard, read from the database at most once a second: the public page and
// the leaderboard call are read far more often than scores change. A new best submitted to this
// instance that reaches the cached top clears it at once (one below it changes nothing the top
// shows); one submitted to another instance shows within the second.
//
//   std::vector<ScoreEntry> top = cache.top(50);
//   cache.noteScore(best);   // after a new best score

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "store/CloudStore.h"

namespace rc::cloud {

class TopScoresCache {
 public:
  /// Keeps the best `depth` entries, the most any caller asks for.
  TopScoresCache(CloudStore& store, std::int64_t depth) : store_(store), depth_(depth) {}

  /// The best `limit` entries (at most the depth).
  std::vector<ScoreEntry> top(std::int64_t limit);

  void clear();
  /// A new best score: clears the cache when it reaches the cached top (or the top is not full).
  void noteScore(std::int64_t score);

 private:
  CloudStore& store_;
  const std::int64_t depth_;
  std::mutex mutex_;
  std::vector<ScoreEntry> entries_;
  std::chrono::steady_clock::time_point readAt_;
  bool valid_ = false;
};

}  // namespace rc::cloud
