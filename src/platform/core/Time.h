#pragma once
// Game time, read by components during the current World's frame.
//
//   speed -= decreaseSpeed * Time::deltaTime();   // 0.02 inside fixedUpdate
//   if (Time::time() > nextCheck) ...
//
// Time is an input: only World::advance moves it. Nothing here reads the wall clock.

namespace rc {

/// Waits and delays that end within this many seconds of a frame's time end in that frame, so a
/// wait started at a frame boundary ends in a predictable frame despite rounding of 0.02 s steps.
inline constexpr double kGameTimeEpsilon = 1e-6;

class Time {
 public:
  /// Duration of the current frame in seconds; the fixed step (0.02 s) inside fixedUpdate and contacts.
  static float deltaTime();
  /// The fixed physics step, 0.02 s.
  static float fixedDeltaTime();
  /// Seconds since the World started; inside a fixed step the time of that step.
  static float time();
  /// Same as time(), in double precision.
  static double timeAsDouble();
  /// Frames completed since the World started.
  static long frameCount();
  /// Fixed steps completed since the World started.
  static long fixedStepCount();
};

}  // namespace rc
