#pragma once
// CanvasGroup: fades and scales a whole piece of UI — its object's element and everything below.
//
//   auto& group = popup.addComponent<CanvasGroup>();
//   group.alpha = fade.opacity();       // a pop-up fading out
//   group.scale = fade.scale();         // popping in from 0.6 to 1, about the panel's centre
//
// Groups nest: alphas and scales multiply. An alpha of 0 still leaves the elements in place for
// the pointer; switch the object off to take them away.

#include "platform/core/Component.h"

namespace rc {

class CanvasGroup : public Component {
 public:
  /// Opacity of the group, 0..1.
  float alpha = 1.0f;
  /// Size of the group about its own element's centre (the canvas centre when it has none).
  float scale = 1.0f;
};

}  // namespace rc
