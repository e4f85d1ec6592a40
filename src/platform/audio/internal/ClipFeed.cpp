#include "platform/audio/internal/ClipFeed.h"

#include <algorithm>
#include <cassert>

namespace rc {

ClipFeed::ClipFeed(const AudioClip& clip, const ClipFeedDef& def)
    : channels_(static_cast<std::size_t>(clip.channels())),
      frames_(clip.frames()),
      chunkFrames_(std::max<std::size_t>(def.chunkFrames, 1)),
      readers_(clip.readerFactory()),
      loop_(def.loop),
      skip_(frames_ > 0 && def.loop ? def.startFrame % frames_ : def.startFrame) {
  for (Chunk& chunk : ring_) chunk.samples.resize(chunkFrames_ * channels_);
  if (!readers_ || skip_ >= frames_) ended_.store(true, std::memory_order_relaxed);
}

std::span<const std::int16_t> ClipFeed::front() const {
  const std::size_t taken = taken_.load(std::memory_order_relaxed);
  if (taken == made_.load(std::memory_order_acquire)) return {};
  const Chunk& chunk = ring_[taken % kChunks];
  return {chunk.samples.data(), chunk.frames * channels_};
}

void ClipFeed::pop() {
  const std::size_t taken = taken_.load(std::memory_order_relaxed);
  assert(taken != made_.load(std::memory_order_acquire));
  taken_.store(taken + 1, std::memory_order_release);
}

// The end flag is set after the last chunk is counted, so once it shows, an empty ring is final.
bool ClipFeed::finished() const {
  return ended_.load(std::memory_order_acquire) &&
         taken_.load(std::memory_order_relaxed) == made_.load(std::memory_order_acquire);
}

bool ClipFeed::produce(Wait wait) {
  std::unique_lock lock(producing_, std::defer_lock);
  if (wait == Wait::Yes) {
    lock.lock();
  } else if (!lock.try_lock()) {
    return false;
  }
  return produceLocked();
}

bool ClipFeed::produceLocked() {
  const std::size_t made = made_.load(std::memory_order_relaxed);
  if (ended_.load(std::memory_order_relaxed) || made - taken_.load(std::memory_order_acquire) >= kChunks) {
    return false;
  }
  if (!reader_) reader_ = readers_();
  if (skip_ > 0) {
    skipTowardsStart();
    return true;
  }
  Chunk& chunk = ring_[made % kChunks];
  chunk.frames = std::min(chunkFrames_, frames_ - position_);
  reader_(std::span(chunk.samples.data(), chunk.frames * channels_));
  position_ += chunk.frames;
  made_.store(made + 1, std::memory_order_release);
  if (position_ >= frames_) restartOrEnd();
  return true;
}

// A chunk's worth of the frames before the start, read and dropped.
void ClipFeed::skipTowardsStart() {
  const std::size_t count = std::min(chunkFrames_, skip_);
  scratch_.resize(count * channels_);
  reader_(scratch_);
  position_ += count;
  skip_ -= count;
  if (skip_ == 0) std::vector<std::int16_t>().swap(scratch_);
}

// The reader is let go at the end (a song's keeps its sounding voices); a loop makes a new one.
void ClipFeed::restartOrEnd() {
  reader_ = nullptr;
  position_ = 0;
  if (!loop_.load(std::memory_order_relaxed)) ended_.store(true, std::memory_order_release);
}

}  // namespace rc
