#include "api/TopScoresCache.h"

#include <algorithm>

namespace rc::cloud {

std::vector<ScoreEntry> TopScoresCache::top(std::int64_t limit, const std::string& key) {
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  if (!valid_ || key != key_ || now - readAt_ >= std::chrono::seconds(1)) {
    entries_ = read_(key, depth_);
    key_ = key;
    readAt_ = now;
    valid_ = true;
  }
  const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(limit, 0, static_cast<std::int64_t>(entries_.size())));
  return std::vector<ScoreEntry>(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
}

void TopScoresCache::noteScore(std::int64_t score) {
  std::lock_guard lock(mutex_);
  const bool full = static_cast<std::int64_t>(entries_.size()) >= depth_;
  if (!full || score >= entries_.back().score) valid_ = false;
}

void TopScoresCache::clear() {
  std::lock_guard lock(mutex_);
  valid_ = false;
}

}  // namespace rc::cloud
