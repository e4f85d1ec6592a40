#pragma once
// Work that must not hold up a frame (disk writes, music mixing), done off the frame where the
// build has threads: on a thread of the worker's own, woken by `wake`. The browser build has no
// threads: there `wake` does the work at once, on the caller's thread, a job at a time; or, for
// long work (making and mixing music), the page's main loop does it after each frame, a slice of a
// few milliseconds at a time, so no frame is held up by more than a slice (WorkerSlices.h).
//
//   std::vector<std::string> queued;                  // guarded by a mutex of the caller's
//   rc::Worker worker([&](const rc::StopToken& stop) {
//     while (!stop.stopRequested() && !queued.empty()) queued.pop_back();   // then return
//   });
//   worker.wake();   // something was queued
//
// `drain` does what is queued and returns; it runs once more after the destructor asks it to stop,
// so work queued before that is done, unless `drain` chooses to end early when told to stop. A
// `wake` while `drain` runs makes it run again. Destroying the worker waits for `drain`.
//
// A worker made with Threadless::BetweenFrames is, in the browser build, handed a token that
// reads stopped once its slice is spent: `drain` then returns with its work where it can pick it
// up again, and it is called again after the next frame. One that returns before its slice is
// spent is done until the next `wake`.

#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/compat/StopToken.h"

namespace rc {

/// Where the browser build, which has no threads, does a worker's jobs (other builds: on the
/// worker's thread either way).
enum class Threadless {
  AtWake,         ///< all of them inside `wake` (quick jobs wanted done at once: a save)
  BetweenFrames,  ///< after each frame, in slices of a few milliseconds (see above)
};

class Worker {
 public:
  using Drain = std::function<void(const StopToken& stop)>;

  /// Starts the worker (a thread, where the build has them). No work runs until `wake`.
  explicit Worker(Drain drain, Threadless threadless = Threadless::AtWake);
  /// Asks `drain` to stop, runs it a last time and waits for it.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  /// Makes `drain` run soon (on the worker's thread), or now or after the frame (the browser
  /// build). Any thread.
  void wake();

 private:
  friend void runWorkerSlices();
  void run(const StopToken& stop);
  void runSlice();

  Drain drain_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool pending_ = false;   // a wake not yet answered by a drain
  bool draining_ = false;  // the browser build: inside drain on this very thread
  JThread thread_;         // last: started once the rest exists (no thread in the browser build)
};

}  // namespace rc
