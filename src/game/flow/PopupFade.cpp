/*
 * Ages the panel by each frame's time, derives opacity and scale from that one age, and closes the
 * panel once the three phases have passed. Closing goes through TurnOffShowingPopup, or straight
 * to destroy when that component is absent.
 */
#include "game/flow/PopupFade.h"

#include <algorithm>

#include "game/flow/TurnOffShowingPopup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"

namespace rc {

float PopupFade::opacity() const {
  if (age_ < appearSeconds) return appearSeconds > 0 ? age_ / appearSeconds : 1.0f;
  // With the defaults, an age of 1.375 gives fading = 0.175, half of the 0.35 s fade, so the
  // opacity is 0.5.
  const float fading = age_ - appearSeconds - holdSeconds;
  if (fading <= 0) return 1.0f;
  return fadeSeconds > 0 ? std::max(0.0f, 1.0f - fading / fadeSeconds) : 0.0f;
}

float PopupFade::scale() const {
  const float t = appearSeconds > 0 ? std::min(1.0f, age_ / appearSeconds) : 1.0f;
  return 0.6f + 0.4f * t;
}

void PopupFade::update() {
  // Keeps the closing step from running again should another update arrive after it.
  if (closed_) return;
  age_ += Time::deltaTime();
  if (auto* group = gameObject().getComponent<CanvasGroup>()) {
    group->alpha = opacity();
    group->scale = scale();
  }
  if (age_ < appearSeconds + holdSeconds + fadeSeconds) return;
  closed_ = true;
  if (auto* turnOff = gameObject().getComponent<TurnOffShowingPopup>()) {
    turnOff->TurnOff();
  } else {
    // A panel without its closing step would block the queue for the rest of the run.
    log::warn("Pop-up '{}' has no TurnOffShowingPopup; removed without freeing the queue",
              gameObject().name());
    destroy(gameObject());
  }
}

}  // namespace rc
