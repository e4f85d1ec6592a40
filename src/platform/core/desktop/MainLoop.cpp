#include "platform/core/MainLoop.h"

#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace rc {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A sleeping thread wakes up late: by the kernel's timer slack (50 µs unless the thread asks for
// less), by a millisecond or more when the machine is busy, and a frame that starts late is shown
// late. So a rest sleeps until a little before the frame is due and waits out the rest awake.
// How early it wakes follows how late its sleeps have woken: up at once after a late one, back
// down slowly, within these bounds; on a quiet machine the wait awake costs a hundredth of a core.
constexpr double kLeastAwake = 0.0001;
constexpr double kMostAwake = 0.002;

class Rester {
 public:
  Rester() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }  // wake when asked, not up to 50 µs after

  void rest(const FrameRest& rest) {
    const Clock::time_point due = Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(rest.seconds));
    if (!rest.onTime) {
      std::this_thread::sleep_until(due);
      return;
    }
    const Clock::time_point wake = due - std::chrono::duration_cast<Clock::duration>(Seconds(awake_));
    std::this_thread::sleep_until(wake);
    const double late = Seconds(Clock::now() - wake).count();
    awake_ = std::clamp(std::max(late * 1.5, awake_ * 0.98), kLeastAwake, kMostAwake);
    while (Clock::now() < due) {
    }
  }

 private:
  double awake_ = kLeastAwake;  // seconds before a frame is due that the rest ends its sleep
};

}  // namespace

int runMainLoop(std::function<std::optional<FrameRest>()> frame, std::function<int()> finish) {
  Rester rester;
  while (const std::optional<FrameRest> next = frame()) {
    if (next->seconds > 0) rester.rest(*next);
  }
  return finish();
}

}  // namespace rc
