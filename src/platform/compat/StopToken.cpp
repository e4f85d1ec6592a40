/*
 * Runs each registered callback once, on the requesting thread, or on the registering thread if
 * the stop came first.
 */
#include "platform/compat/StopToken.h"

#include <algorithm>

namespace rc {

bool StopSource::requestStop() {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  if (state_->requested.exchange(true, std::memory_order_acq_rel)) return false;
  // Under the lock: a callback being destroyed on its own thread waits until it has run.
  for (StopCallback* callback : state_->callbacks) callback->callback_();
  // Emptied so that the callbacks' destructors find nothing left to erase.
  state_->callbacks.clear();
  return true;
}

StopCallback::StopCallback(const StopToken& token, std::function<void()> callback)
    : state_(token.state_), callback_(std::move(callback)) {
  if (!state_) return;
  std::unique_lock lock(state_->mutex);
  if (!state_->requested.load(std::memory_order_acquire)) {
    state_->callbacks.push_back(this);
    return;
  }
  // Released first, so the callback runs without holding the mutex.
  lock.unlock();
  callback_();
}

StopCallback::~StopCallback() {
  if (!state_) return;
  std::lock_guard lock(state_->mutex);
  std::erase(state_->callbacks, this);
}

JThread& JThread::operator=(JThread&& other) noexcept {
  if (this != &other) {
    // The old thread must end first: assigning over a joinable std::thread terminates the program.
    stopAndJoin();
    source_ = std::move(other.source_);
    thread_ = std::move(other.thread_);
  }
  return *this;
}

void JThread::stopAndJoin() {
  if (!thread_.joinable()) return;
  // Requested before joining, or a body that loops until stopped would never return.
  source_.requestStop();
  thread_.join();
}

}  // namespace rc
