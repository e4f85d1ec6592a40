#include "app/FrameClock.h"

#include "platform/core/World.h"

namespace rc {

double FrameClock::tick(double now) {
  const double gap = now - last_;
  stalled_ = started_ && !(gap <= kStallSeconds);  // a gap that is not a number counts as a stall too
  double seconds = World::kFixedStep;
  if (mode_ == Mode::RealTime && started_ && !stalled_) seconds = gap < 0 ? 0 : gap;
  // The steady clock's pace is measured again after a stall or when the game fell far behind the
  // wall clock, so it never races to make up for lost time.
  const bool farBehind = now - wallStart_ - gameRun_ > kStallSeconds;
  if (!started_ || stalled_ || farBehind) {
    wallStart_ = now;
    gameRun_ = 0;
  }
  started_ = true;
  last_ = now;
  gameRun_ += seconds;
  return seconds;
}

double FrameClock::aheadOfWallTime(double now) const {
  if (!started_) return 0;
  // The frame being run is not due until its whole step has passed on the wall clock.
  const double ahead = gameRun_ - World::kFixedStep - (now - wallStart_);
  return ahead > 0 ? ahead : 0;
}

}  // namespace rc
