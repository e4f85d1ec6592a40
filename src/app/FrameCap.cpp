/*
 * Keeps one due time, moved on by each frame start and read back as the wait left.
 */
#include "app/FrameCap.h"

namespace rc {

FrameCap::FrameCap(int refreshHz) : period_(1.0 / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz)) {}

void FrameCap::frameStarted(double now) {
  const double period = this->period();
  // With a period of 0.02, a frame due at 1.00 but started at 1.01 puts the next at 1.02, not
  // 1.03.
  const bool onGrid = started_ && now - due_ < period;
  due_ = (onGrid ? due_ : now) + period;
  started_ = true;
}

double FrameCap::untilNextFrame(double now) const {
  const double wait = due_ - now;
  return started_ && wait > 0 ? wait : 0;
}

}  // namespace rc
