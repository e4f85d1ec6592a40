#pragma once
// FrameCap: keeps the window loop at the display's refresh rate when presenting does not wait for
// it (no working vsync: Xvfb, some drivers and compositors), so the menu does not burn cores
// drawing frames nobody sees. Where the swap does wait, frames already start a refresh apart and
// the cap never sleeps.
//
//   FrameCap cap(window.refreshRate());        // 60 when the display does not say
//   for (;;) {
//     cap.setAmbient(inTheMenu());             // the menu: 30 frames a second at most
//     cap.frameStarted(secondsNow());
//     frame();
//     sleepFor(cap.untilNextFrame(secondsNow()));
//   }
//
// Frames keep to a regular grid of one period; a frame that starts more than a period late (a
// slow frame, a stall) starts the grid again from itself, so no burst of frames follows. A view
// whose motion is only ambient (the menu's balloon, bird and smoke) is paced at kAmbientHz at
// most: it looks the same and costs half the frames.

#include <algorithm>

namespace rc {

class FrameCap {
 public:
  /// Refresh rate used when the display reports none.
  static constexpr int kDefaultRefreshHz = 60;
  /// Frames a second at most while the view's motion is ambient.
  static constexpr int kAmbientHz = 30;

  /// `refreshHz` <= 0 means unknown.
  explicit FrameCap(int refreshHz);

  /// The frame that begins at `now` (seconds on a monotonic clock) started.
  void frameStarted(double now);
  /// Seconds to wait at `now` before the next frame may start (0 when it is due).
  double untilNextFrame(double now) const;
  /// Seconds between two frames.
  double period() const { return ambient_ ? std::max(period_, 1.0 / kAmbientHz) : period_; }
  /// Paces the frames from the next one on at kAmbientHz (true) or at the refresh rate.
  void setAmbient(bool ambient) { ambient_ = ambient; }
  bool ambient() const { return ambient_; }

 private:
  double period_;
  bool ambient_ = false;
  double due_ = 0;
  bool started_ = false;
};

}  // namespace rc
