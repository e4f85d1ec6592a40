#pragma once
// PopupFade: the life of a queued pop-up panel — it pops in, stays, fades out and then frees the
// pop-up queue through the panel's TurnOffShowingPopup. Every frame it writes opacity() and scale()
// into the panel's CanvasGroup, when it has one, which the UI renderer draws the panel with.

#include "platform/core/Component.h"

namespace rc {

class PopupFade : public Component {
 public:
  /// Seconds the panel takes to pop in.
  float appearSeconds = 0.2f;
  /// Seconds it stays fully visible.
  float holdSeconds = 1.0f;
  /// Seconds it takes to fade out before it closes.
  float fadeSeconds = 0.35f;

  /// 0 (invisible) to 1 (fully visible) at this moment of the panel's life.
  float opacity() const;
  /// The pop-in scale, from 0.6 up to 1.
  float scale() const;

 protected:
  void update() override;

 private:
  float age_ = 0;
  bool closed_ = false;
};

}  // namespace rc
