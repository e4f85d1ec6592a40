#include "platform/audio/internal/ClipFeeder.h"

#include <algorithm>

#include "platform/compat/FreedMemory.h"

namespace rc {

ClipFeeder::ClipFeeder() : worker_([this](const StopToken& stop) { fill(stop); }, Threadless::BetweenFrames) {}

ClipFeeder::~ClipFeeder() = default;

void ClipFeeder::add(const std::shared_ptr<ClipFeed>& feed) {
  {
    std::lock_guard lock(mutex_);
    feeds_.push_back(feed);
  }
  wake();
}

void ClipFeeder::wake() { worker_.wake(); }

// The feeds still held by their voices; those let go are forgotten.
std::vector<std::shared_ptr<ClipFeed>> ClipFeeder::liveFeeds() {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<ClipFeed>> live;
  for (const std::weak_ptr<ClipFeed>& feed : feeds_) {
    if (auto held = feed.lock()) live.push_back(std::move(held));
  }
  std::erase_if(feeds_, [](const std::weak_ptr<ClipFeed>& feed) { return feed.expired(); });
  return live;
}

// One chunk per feed in turn, so a feed that has just started (or skips towards its start)
// does not keep the others waiting, until no feed has room.
void ClipFeeder::fill(const StopToken& stop) {
  bool worked = true;
  while (worked && !stop.stopRequested()) {
    std::vector<std::shared_ptr<ClipFeed>> feeds = liveFeeds();
    worked = false;
    for (const auto& feed : feeds) worked = feed->produce(ClipFeed::Wait::No) || worked;
    const auto stillPlaying = static_cast<std::size_t>(
        std::count_if(feeds.begin(), feeds.end(), [](const auto& feed) { return !feed->finished(); }));
    feeds.clear();
    // A track that ended or was stopped leaves its voices' sounds in this thread's heap, which
    // the allocator would keep for later: give them back to the system.
    if (stillPlaying < playing_) giveFreedMemoryBack();
    playing_ = stillPlaying;
  }
}

}  // namespace rc
