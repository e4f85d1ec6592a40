#pragma once
// The next few chunks of one playing streamed clip, made ahead of the output that plays them: a
// ring of chunks that one producer fills (the output's feeder thread, or the loopback output
// itself when a chunk is due) and the output takes from without waiting. A feed copies the
// clip's reader factory, so it never touches the clip again: the clip may be dropped meanwhile.
//
//   auto feed = std::make_shared<rc::ClipFeed>(*clip, rc::ClipFeedDef{.chunkFrames = 4096, .startFrame = 0});
//   feed->produce(ClipFeed::Wait::No);      // producer: mixes one chunk (or skips one before the start)
//   auto chunk = feed->front();             // output: the next chunk, empty when none is made yet
//   if (!chunk.empty()) feed->pop();
//
// Looping restarts a fresh reader at the clip's end; a start past the first frame is reached by
// reading from the first frame and dropping what comes before it.
//
// Not a public header of rc_audio: only the OpenAL output uses it.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rc {

/// Where a feed starts; no reference to it is kept.
struct ClipFeedDef {
  std::size_t chunkFrames = 4096;  ///< frames per chunk (the last one before the end may be shorter)
  std::size_t startFrame = 0;      ///< the first frame heard (looping clips wrap it)
  bool loop = false;               ///< start over at the end
};

class ClipFeed {
 public:
  /// Chunks made ahead at most.
  static constexpr std::size_t kChunks = 4;

  /// A feed of a Ready streamed clip; a clip that is not one feeds nothing.
  ClipFeed(const AudioClip& clip, const ClipFeedDef& def);
  ClipFeed(const ClipFeed&) = delete;
  ClipFeed& operator=(const ClipFeed&) = delete;

  /// Output side: the next chunk (frames × channels samples), empty when none is ready.
  std::span<const std::int16_t> front() const;
  /// Output side: done with the chunk `front` gave.
  void pop();
  /// Output side: nothing is left to play, now or later.
  bool finished() const;
  /// Any thread: whether the clip starts over at its end (a chunk already made stays as it is).
  void setLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }

  enum class Wait { No, Yes };
  /// Producer side: makes one chunk (or drops one before the start) when there is room; false
  /// when there was nothing to do, or another producer is at it and `wait` is No.
  bool produce(Wait wait);

 private:
  struct Chunk {
    std::vector<std::int16_t> samples;
    std::size_t frames = 0;
  };

  bool produceLocked();
  void skipTowardsStart();
  void restartOrEnd();

  const std::size_t channels_;
  const std::size_t frames_;
  const std::size_t chunkFrames_;
  const ClipReaderFactory readers_;
  std::atomic<bool> loop_;

  // The producer's state, under producing_.
  std::mutex producing_;
  ClipReader reader_;
  std::size_t position_ = 0;  // the reader's next frame
  std::size_t skip_;          // frames still to drop before the first heard
  std::vector<std::int16_t> scratch_;

  // The ring: chunks [taken_, made_) are ready; the producer writes only past made_, the output
  // reads only at taken_.
  std::array<Chunk, kChunks> ring_;
  std::atomic<std::size_t> made_{0};
  std::atomic<std::size_t> taken_{0};
  std::atomic<bool> ended_{false};  // the reader reached the end and no loop follows
};

}  // namespace rc
