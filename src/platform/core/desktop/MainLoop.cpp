#include "platform/core/MainLoop.h"

#include <chrono>
#include <thread>

namespace rc {
namespace {

using Clock = std::chrono::steady_clock;

// A sleeping thread wakes up late: by the kernel's timer slack (50 µs) at best, by a millisecond
// or more when the machine is busy, and a frame that starts late is shown late. So the rest sleeps
// until this long before the frame is due and waits out the rest awake, which keeps frames to
// their time within microseconds for a twentieth of a core at 50 frames a second.
constexpr std::chrono::microseconds kAwakeBeforeDue{1000};

void rest(double seconds) {
  const Clock::time_point due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::this_thread::sleep_until(due - kAwakeBeforeDue);
  while (Clock::now() < due) {
  }
}

}  // namespace

int runMainLoop(std::function<std::optional<double>()> frame, std::function<int()> finish) {
  while (const std::optional<double> seconds = frame()) {
    if (*seconds > 0) rest(*seconds);
  }
  return finish();
}

}  // namespace rc
