#pragma once
// Routines: C++20 coroutines owned by a component, resumed once per frame after `update`.
//
//   class GameController : public Component {
//     Routine waitAndLoad() {
//       co_await WaitForSeconds{0.33f};   // game time
//       co_await NextFrame{};             // the next frame's routine pass
//       ...
//     }
//     void start() override { startRoutine(waitAndLoad()); }   // runs at once up to its first wait
//   };
//
// A routine ends when it returns, when its component is destroyed, or when the component's
// object is deactivated. Capturing `this` is safe: the frame dies with the component.

#include <exception>

#include "platform/compat/Coroutine.h"

namespace rc {

/// Waits until game time has advanced by `seconds` (resumes in the first routine pass at or past it).
struct WaitForSeconds {
  float seconds;
};

/// Waits until the routine pass of the next frame.
struct NextFrame {};

class Routine {
 public:
  struct promise_type {
    double resumeAt = 0;   // game time at which a WaitForSeconds ends
    long resumeFrame = 0;  // frame whose routine pass may resume a NextFrame wait
    bool waitsForTime = false;

    Routine get_return_object() { return Routine(CoroutineHandle<promise_type>::from_promise(*this)); }
    SuspendAlways initial_suspend() noexcept { return {}; }
    SuspendAlways final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    SuspendAlways await_transform(WaitForSeconds wait);
    SuspendAlways await_transform(NextFrame wait);
  };
  using Coro = CoroutineHandle<promise_type>;

  Routine() = default;
  explicit Routine(Coro coro) : coro_(coro) {}
  Routine(Routine&& other) noexcept : coro_(other.coro_) { other.coro_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// True when the coroutine has returned (or is empty).
  bool done() const { return !coro_ || coro_.done(); }
  /// True when its wait is over at game time `now` in frame `frame`.
  bool ready(double now, long frame) const;
  /// Runs the coroutine to its next wait.
  void resume();

 private:
  Coro coro_ = nullptr;
};

}  // namespace rc
