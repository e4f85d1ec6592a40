#pragma once
// FrameCap: keeps the window loop at the display's refresh rate when presenting does not wait for
// it (no working vsync: Xvfb, some drivers and compositors), so the menu does not burn cores
// drawing frames nobody sees. Where the swap does wait, frames already start a refresh apart and
// the cap never sleeps.
//
//   FrameCap cap(window.refreshRate());        // 60 when the display does not say
//   for (;;) {
//     cap.frameStarted(secondsNow());
//     frame();
//     sleepFor(cap.untilNextFrame(secondsNow()));
//   }
//
// Frames keep to a regular grid of one period; a frame that starts more than a period late (a
// slow frame, a stall) starts the grid again from itself, so no burst of frames follows.

namespace rc {

class FrameCap {
 public:
  /// Refresh rate used when the display reports none.
  static constexpr int kDefaultRefreshHz = 60;

  /// `refreshHz` <= 0 means unknown.
  explicit FrameCap(int refreshHz);

  /// The frame that begins at `now` (seconds on a monotonic clock) started.
  void frameStarted(double now);
  /// Seconds to wait at `now` before the next frame may start (0 when it is due).
  double untilNextFrame(double now) const;
  /// Seconds between two frames.
  double period() const { return period_; }

 private:
  double period_;
  double due_ = 0;
  bool started_ = false;
};

}  // namespace rc
