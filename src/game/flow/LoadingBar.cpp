/*
 * Adds up frame time since the last enable and shows it as a share of fillSeconds.
 */
#include "game/flow/LoadingBar.h"

#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace rc {

void LoadingBar::onEnable() {
  shownFor_ = 0;
  if (Image* image = bar.get()) image->setFillAmount(0);
}

void LoadingBar::update() {
  shownFor_ += Time::deltaTime();
  // At 0.33 s to fill, 0.11 s gives a third; zero or less shows a full bar instead of dividing.
  if (Image* image = bar.get()) image->setFillAmount(fillSeconds > 0 ? shownFor_ / fillSeconds : 1.0f);
}

}  // namespace rc
