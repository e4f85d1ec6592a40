#pragma once
// The worker that makes the chunks of every playing streamed clip of one output ahead of time,
// so mixing a chunk of music (a millisecond on average, over ten when many notes start at once)
// never falls on the thread that refills the output. It fills each feed it was given until its
// ring is full, then sleeps until the output takes a chunk (`wake`) or a feed is added. A feed
// nobody else holds any more is dropped. In the browser build, which has no threads, the page's
// main loop fills the rings after each frame, a few milliseconds at a time.
//
//   rc::ClipFeeder feeder;             // started with the output
//   feeder.add(feed);                  // a ClipFeed the output plays
//   if (!feed->front().empty()) { /* queue it */ feed->pop(); feeder.wake(); }
//
// Not a public header of rc_audio: only the OpenAL output uses it.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/internal/ClipFeed.h"
#include "platform/compat/Worker.h"

namespace rc {

class ClipFeeder {
 public:
  /// Starts the worker.
  ClipFeeder();
  /// Stops the worker and waits for it (it stops after at most the chunk it is making).
  ~ClipFeeder();
  ClipFeeder(const ClipFeeder&) = delete;
  ClipFeeder& operator=(const ClipFeeder&) = delete;

  /// Starts filling `feed`; the feeder keeps only a weak reference to it. Any thread.
  void add(const std::shared_ptr<ClipFeed>& feed);
  /// Tells the worker that a chunk was taken, so there is room to fill. Any thread; never waits.
  void wake();

 private:
  void fill(const StopToken& stop);
  std::vector<std::shared_ptr<ClipFeed>> liveFeeds();

  std::mutex mutex_;  // guards feeds_
  std::vector<std::weak_ptr<ClipFeed>> feeds_;
  std::size_t playing_ = 0;  // the worker's: feeds not finished at its last look
  Worker worker_;            // last: started once the rest exists
};

}  // namespace rc
