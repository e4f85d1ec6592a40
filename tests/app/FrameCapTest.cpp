#include <gtest/gtest.h>

#include "app/FrameCap.h"

namespace rc {
namespace {

TEST(FrameCap, UsesSixtyHertzWhenTheDisplayDoesNotSay) {
  EXPECT_DOUBLE_EQ(FrameCap(0).period(), 1.0 / 60);
  EXPECT_DOUBLE_EQ(FrameCap(-5).period(), 1.0 / 60);
  EXPECT_DOUBLE_EQ(FrameCap(144).period(), 1.0 / 144);
}

// At 50 Hz (20 ms a frame): frames start on a grid of 20 ms while they keep up.
struct Frame {
  const char* what;
  double start;     // when the frame starts, ms
  double end;       // when it is done, ms
  double waitAfter; // the wait before the next frame, ms
};

TEST(FrameCap, KeepsFramesARefreshApartAndStartsAgainAfterALateFrame) {
  const Frame frames[] = {
      {"first frame, drawn in 2 ms", 1000, 1002, 18},
      {"on time, fast (no vsync)", 1020, 1021, 19},
      {"a little late, still on the grid", 1045, 1050, 10},
      {"a swap that waited: nothing to add", 1060, 1080, 0},
      {"due at 1080, started at 1080", 1080, 1081, 19},
      {"a stall: the grid starts again from here", 1300, 1305, 15},
      {"on the new grid", 1320, 1321, 19},
  };
  FrameCap cap(50);
  for (const Frame& f : frames) {
    cap.frameStarted(f.start / 1000);
    EXPECT_NEAR(cap.untilNextFrame(f.end / 1000) * 1000, f.waitAfter, 1e-6) << f.what;
  }
}

// An ambient view (the menu) at 60 Hz runs every other refresh; a display slower than the ambient
// rate keeps its own; the run goes back to the refresh rate at its next frame.
TEST(FrameCap, PacesAnAmbientViewAtThirtyFramesASecond) {
  FrameCap cap(60);
  cap.setAmbient(true);
  EXPECT_DOUBLE_EQ(cap.period(), 1.0 / 30);
  cap.frameStarted(1.000);
  EXPECT_NEAR(cap.untilNextFrame(1.005), 1.0 / 30 - 0.005, 1e-9);
  cap.setAmbient(false);
  cap.frameStarted(1.0 + 1.0 / 30);
  EXPECT_NEAR(cap.untilNextFrame(1.0 + 1.0 / 30), 1.0 / 60, 1e-9);

  FrameCap slow(24);
  slow.setAmbient(true);
  EXPECT_DOUBLE_EQ(slow.period(), 1.0 / 24);
}

TEST(FrameCap, NeverWaitsBeforeTheFirstFrame) { EXPECT_EQ(FrameCap(60).untilNextFrame(5.0), 0); }

}  // namespace
}  // namespace rc
