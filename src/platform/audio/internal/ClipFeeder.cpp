#include "platform/audio/internal/ClipFeeder.h"

#include <malloc.h>

#include <algorithm>

namespace rc {

ClipFeeder::ClipFeeder() : thread_([this](const StopToken& stop) { run(stop); }) {}

ClipFeeder::~ClipFeeder() {
  thread_.requestStop();
  thread_.join();
}

void ClipFeeder::add(const std::shared_ptr<ClipFeed>& feed) {
  {
    std::lock_guard lock(mutex_);
    feeds_.push_back(feed);
  }
  wake();
}

void ClipFeeder::wake() {
  wakes_.fetch_add(1, std::memory_order_release);
  wakes_.notify_one();
}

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
// does not keep the others waiting; asleep once no feed has room.
void ClipFeeder::run(const StopToken& stop) {
  StopCallback onStop(stop, [this] { wake(); });
  std::size_t playing = 0;
  while (!stop.stopRequested()) {
    const std::uint32_t seen = wakes_.load(std::memory_order_acquire);
    std::vector<std::shared_ptr<ClipFeed>> feeds = liveFeeds();
    bool worked = false;
    for (const auto& feed : feeds) worked = feed->produce(ClipFeed::Wait::No) || worked;
    const auto stillPlaying = static_cast<std::size_t>(
        std::count_if(feeds.begin(), feeds.end(), [](const auto& feed) { return !feed->finished(); }));
    feeds.clear();
    // A track that ended or was stopped leaves its voices' sounds in this thread's heap, which
    // the allocator would keep for later: give them back to the system.
    if (stillPlaying < playing) malloc_trim(0);
    playing = stillPlaying;
    if (!worked && !stop.stopRequested()) wakes_.wait(seen, std::memory_order_acquire);
  }
}

}  // namespace rc
