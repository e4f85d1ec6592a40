#pragma once
// animationcontroller: lets a button switch an animated object between its two states through
// the animator's bool parameter "active".
//
//   auto& lid = chest.addComponent<animationcontroller>();
//   lid.animator = &chestAnimator;
//   lid.active(true);                 // the lid opens

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Animator;

class animationcontroller : public Component {
 public:
  Handle<Animator> animator;

  /// Sets the animator's "active" to `_x` (nothing without an animator).
  void active(bool _x);
};

}  // namespace rc
