#pragma once
// Asking a worker thread to stop, and a thread that is asked and joined when it goes: what
// <stop_token> and std::jthread give, for the standard libraries that lack them (libc++ 13, the
// browser build's). Used on every build.
//
//   rc::JThread worker([](const rc::StopToken& stop) {
//     rc::StopCallback wake(stop, [] { /* wake this thread's wait */ });
//     while (!stop.stopRequested()) { ... }
//   });
//   // ~JThread: requestStop() (running the token's callbacks), then join()
//
// A callback runs once, on the thread that asks for the stop, or at once in its constructor when
// the stop was asked already. A source may also be given a deadline (a slice of work on a thread
// that has other things to do): its tokens read stopped once it has passed, but no callback runs
// for it. Destroying a callback waits while it runs on another thread, so a
// callback must not create or destroy a callback of the same token.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace rc {

class StopCallback;

namespace compat {
struct StopState {
  using Clock = std::chrono::steady_clock;
  std::atomic<bool> requested{false};
  Clock::time_point deadline = Clock::time_point::max();  // set before any token is handed out
  std::mutex mutex;  // guards callbacks; held while they run
  std::vector<StopCallback*> callbacks;
};
}  // namespace compat

/// Tells whether a stop was asked of its source. A default token is never stopped.
class StopToken {
 public:
  StopToken() = default;
  /// True once the source's `requestStop` has been called. Any thread.
  /// Also true once the source's deadline has passed.
  bool stopRequested() const noexcept {
    if (!state_) return false;
    if (state_->requested.load(std::memory_order_acquire)) return true;
    return state_->deadline != compat::StopState::Clock::time_point::max() &&
           compat::StopState::Clock::now() >= state_->deadline;
  }

 private:
  friend class StopSource;
  friend class StopCallback;
  explicit StopToken(std::shared_ptr<compat::StopState> state) : state_(std::move(state)) {}
  std::shared_ptr<compat::StopState> state_;
};

/// Owns a stop state; its tokens see a stop once it is asked.
class StopSource {
 public:
  StopSource() : state_(std::make_shared<compat::StopState>()) {}
  /// A source whose tokens also read stopped from `deadline` on (no callback runs for that).
  explicit StopSource(std::chrono::steady_clock::time_point deadline) : StopSource() { state_->deadline = deadline; }
  /// A token of this source (a token that never stops for a moved-from source).
  StopToken token() const { return StopToken(state_); }
  /// Asks for the stop and runs the registered callbacks; true the first time. Any thread.
  bool requestStop();

 private:
  std::shared_ptr<compat::StopState> state_;
};

/// Runs `callback` once when a stop is asked of the token's source, for as long as it lives.
class StopCallback {
 public:
  /// Registers `callback`; runs it at once when the stop was asked already. No token is kept.
  StopCallback(const StopToken& token, std::function<void()> callback);
  /// Unregisters; waits while the callback runs on another thread.
  ~StopCallback();
  StopCallback(const StopCallback&) = delete;
  StopCallback& operator=(const StopCallback&) = delete;

 private:
  friend class StopSource;
  std::shared_ptr<compat::StopState> state_;
  std::function<void()> callback_;
};

/// A thread that is asked to stop and joined when it is destroyed or assigned over. Its body
/// takes the thread's `const StopToken&` when it accepts one.
class JThread {
 public:
  /// No thread.
  JThread() = default;
  /// Starts a thread running `body`.
  template <class Body>
  explicit JThread(Body&& body) {
    if constexpr (std::is_invocable_v<std::decay_t<Body>&, const StopToken&>) {
      thread_ = std::thread(std::forward<Body>(body), source_.token());
    } else {
      thread_ = std::thread(std::forward<Body>(body));
    }
  }
  JThread(JThread&& other) noexcept = default;
  /// Stops and joins this thread first, then takes `other`'s.
  JThread& operator=(JThread&& other) noexcept;
  ~JThread() { stopAndJoin(); }

  /// Asks the thread to stop; true the first time.
  bool requestStop() { return source_.requestStop(); }
  /// Waits for the thread to end.
  void join() { thread_.join(); }
  /// True while there is a thread not yet joined.
  bool joinable() const noexcept { return thread_.joinable(); }

 private:
  void stopAndJoin();

  StopSource source_;
  std::thread thread_;  // last: started once the source exists
};

}  // namespace rc
