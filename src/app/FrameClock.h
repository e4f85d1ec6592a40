#pragma once
// FrameClock: how much game time each frame of the window loop runs.
//
//   FrameClock clock(FrameClock::Mode::RealTime);
//   for (;;) {
//     double dt = clock.tick(secondsNow());    // the wall time since the last frame, or less
//     if (clock.stalled()) world.resetClock(); // the process was stopped or the window hidden
//     world.advance(dt);
//   }
//
// On the real-time clock a frame runs the wall time since the one before; a gap longer than
// kStallSeconds (a suspended process, a window dragged or hidden) runs as one ordinary step
// instead, so the game neither jumps nor bursts. The steady clock runs exactly one physics step
// per frame whatever the wall clock says: replays, recordings, the autoplayer (which counts its
// hold in frames) and screenshots at a game time then give the same frames as a headless run.
// Its loop may wait `aheadOfWallTime` to play at true speed; after a stall, or when the machine
// is too slow, that pace starts again from the present instead of racing to catch up.

namespace rc {

class FrameClock {
 public:
  enum class Mode { RealTime, Steady };

  /// A gap between two frames longer than this, in seconds, is a stall rather than a slow frame.
  static constexpr double kStallSeconds = 0.25;

  explicit FrameClock(Mode mode) : mode_(mode) {}

  /// The game seconds the frame starting at `now` (seconds on a monotonic clock) runs.
  double tick(double now);
  /// True when the last tick followed a stall.
  bool stalled() const { return stalled_; }
  /// Forgets the last frame's time, so the next tick runs one ordinary step (focus came back).
  void restart() { started_ = false; }
  /// How many seconds the game time run so far is ahead of the wall time (the steady clock on a
  /// fast machine); the loop waits that long to play at true speed.
  double aheadOfWallTime(double now) const;
  Mode mode() const { return mode_; }
  /// Switches the clock, from the next tick (a run to be ranked plays on the steady clock).
  void setMode(Mode mode) { mode_ = mode; }

 private:
  Mode mode_;
  bool started_ = false;
  bool stalled_ = false;
  double last_ = 0;
  double wallStart_ = 0;
  double gameRun_ = 0;
};

}  // namespace rc
