#include "platform/compat/Worker.h"

namespace rc {

Worker::Worker(Drain drain, Threadless) : drain_(std::move(drain)), thread_([this](const StopToken& stop) { run(stop); }) {}

// thread_ goes first: asked to stop (which wakes it), it drains a last time and is joined.
Worker::~Worker() = default;

void Worker::wake() {
  {
    std::lock_guard lock(mutex_);
    pending_ = true;
  }
  woken_.notify_one();
}

void Worker::run(const StopToken& stop) {
  // Takes the mutex before waking, so the stop cannot fall between the look at it and the sleep.
  StopCallback onStop(stop, [this] {
    std::lock_guard lock(mutex_);
    woken_.notify_one();
  });
  // The drain after the stop is seen is the last: one that was running when the stop came may
  // have missed work queued meanwhile.
  for (bool stopping = false; !stopping;) {
    {
      std::unique_lock lock(mutex_);
      woken_.wait(lock, [&] { return pending_ || stop.stopRequested(); });
      pending_ = false;
      stopping = stop.stopRequested();
    }
    drain_(stop);
  }
}

}  // namespace rc
