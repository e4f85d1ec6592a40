#include "platform/compat/Worker.h"

namespace rc {

// No thread: `drain` runs inside `wake`, on the caller's thread. A wake from inside drain (a job
// that queues another) is answered by the drain already running, before it returns.
Worker::Worker(Drain drain) : drain_(std::move(drain)) {}

Worker::~Worker() {
  StopSource stopped;
  stopped.requestStop();
  drain_(stopped.token());
}

void Worker::wake() {
  pending_ = true;
  if (draining_) return;
  draining_ = true;
  while (pending_) {
    pending_ = false;
    drain_(StopToken{});
  }
  draining_ = false;
}

}  // namespace rc
