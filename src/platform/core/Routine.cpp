/*
 * Turns the two kinds of wait into a resume condition stored in the coroutine's promise; ready()
 * tests it and resume() runs on to the next wait. Each Routine owns its coroutine frame and
 * destroys it.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace rc {

SuspendAlways Routine::promise_type::await_transform(WaitForSeconds wait) {
  waitsForTime = true;
  resumeAt = Time::timeAsDouble() + wait.seconds;
  return {};
}

SuspendAlways Routine::promise_type::await_transform(NextFrame) {
  waitsForTime = false;
  resumeFrame = Time::frameCount() + 1;
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (coro_) coro_.destroy();
    coro_ = other.coro_;
    other.coro_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (coro_) coro_.destroy();
}

bool Routine::ready(double now, long frame) const {
  if (done()) return false;
  const promise_type& p = coro_.promise();
  // A wait due at 1.0 ends in a frame at 0.9999999.
  return p.waitsForTime ? now + kGameTimeEpsilon >= p.resumeAt : frame >= p.resumeFrame;
}

void Routine::resume() {
  if (!done()) coro_.resume();
}

}  // namespace rc
