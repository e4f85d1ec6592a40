#pragma once
// The top of a leaderboard, read from the database at most once a second: the public page and
// the leaderboard calls are read far more often than scores change. A new best submitted to this
// instance that reaches the cached top clears it at once (one below it changes nothing the top
// shows); one submitted to another instance shows within the second. One cache holds one board
// at a time, named by a key (the daily board's day): asked for another, it reads that one.
//
//   TopScoresCache cache([&](const std::string&, std::int64_t depth) { return store.topScores(depth); }, 100);
//   std::vector<ScoreEntry> top = cache.top(50);
//   cache.noteScore(best);   // after a new best score

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "store/CloudStore.h"

namespace rc::cloud {

class TopScoresCache {
 public:
  /// Reads the best `depth` entries of the board of a key.
  using Read = std::function<std::vector<ScoreEntry>(const std::string& key, std::int64_t depth)>;

  /// Keeps the best `depth` entries, the most any caller asks for.
  TopScoresCache(Read read, std::int64_t depth) : read_(std::move(read)), depth_(depth) {}

  /// The best `limit` entries (at most the depth) of the board of `key`.
  std::vector<ScoreEntry> top(std::int64_t limit, const std::string& key = "");

  void clear();
  /// A new best score: clears the cache when it reaches the cached top (or the top is not full).
  void noteScore(std::int64_t score);

 private:
  const Read read_;
  const std::int64_t depth_;
  std::mutex mutex_;
  std::vector<ScoreEntry> entries_;
  std::string key_;
  std::chrono::steady_clock::time_point readAt_;
  bool valid_ = false;
};

}  // namespace rc::cloud
