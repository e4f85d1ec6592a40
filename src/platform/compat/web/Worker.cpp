#include "platform/compat/Worker.h"

#include <algorithm>
#include <vector>

#include "platform/compat/WorkerSlices.h"

namespace rc {
namespace {

// The between-frames workers that exist, in the order they were made.
std::vector<Worker*>& betweenFrames() {
  static std::vector<Worker*> workers;
  return workers;
}

bool runsBetweenFrames(const Worker* worker) {
  const std::vector<Worker*>& workers = betweenFrames();
  return std::find(workers.begin(), workers.end(), worker) != workers.end();
}

}  // namespace

// No thread: `drain` runs inside `wake` (or, between frames, in runWorkerSlices), on the caller's
// thread. A wake from inside drain (a job that queues another) is answered by the drain already
// running, before it returns (or after the next frame).
Worker::Worker(Drain drain, Threadless threadless) : drain_(std::move(drain)) {
  if (threadless == Threadless::BetweenFrames) betweenFrames().push_back(this);
}

Worker::~Worker() {
  std::erase(betweenFrames(), this);
  StopSource stopped;
  stopped.requestStop();
  drain_(stopped.token());
}

void Worker::wake() {
  pending_ = true;
  if (draining_ || runsBetweenFrames(this)) return;
  draining_ = true;
  while (pending_) {
    pending_ = false;
    drain_(StopToken{});
  }
  draining_ = false;
}

// A drain that used up its slice may have work left: it is called again after the next frame.
void Worker::runSlice() {
  if (!pending_) return;
  pending_ = false;
  StopSource slice(std::chrono::steady_clock::now() + kWorkerSlice);
  draining_ = true;
  drain_(slice.token());
  draining_ = false;
  if (slice.token().stopRequested()) pending_ = true;
}

// A drain may make or destroy workers: each is looked up again before its turn.
void runWorkerSlices() {
  const std::vector<Worker*> workers = betweenFrames();
  for (Worker* worker : workers) {
    if (runsBetweenFrames(worker)) worker->runSlice();
  }
}

}  // namespace rc
