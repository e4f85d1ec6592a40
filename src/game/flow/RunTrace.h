#pragma once
// RunTrace: one JSON line per game event of a run, for sharing runs and testing from outside.
//
//   RunTrace::setSink([](const std::string& line) { std::cout << line << '\n'; });
//   RunTrace::record("launch");   // {"step":120,"event":"launch","level":3,"coins":41,"speed":2.1000}
//
// Recording does nothing while no sink is set. Every value in a line comes from game state at the
// fixed step it is recorded in, so a seeded run with the same inputs gives the same lines.

#include <functional>
#include <string>

namespace rc {

class RunTrace {
 public:
  using Sink = std::function<void(const std::string& line)>;

  /// Where lines go; an empty sink turns tracing off.
  static void setSink(Sink sink);
  static bool enabled();
  /// Records `event` with the fixed-step number, level, coin balance and the train's speed.
  static void record(const char* event);
  /// Same, with the speed given (the launch speed the moment it is set).
  static void record(const char* event, float speed);
};

}  // namespace rc
