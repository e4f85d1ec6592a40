#pragma once
// Wiggle: makes a button pulse gently in size while its object carries an Animator, and stand
// still once the Animator is gone (wigle_me takes it away when the player can no longer afford
// what the button leads to). The pulse rides the animator's "wiggle" parameter back and forth.
//
//   button.addComponent<CanvasGroup>();
//   auto& anim = button.addComponent<Animator>();
//   button.addComponent<Wiggle>();
//   button.addComponent<wigle_me>().anim = &anim;

#include "platform/core/Component.h"

namespace rc {

class Wiggle : public Component {
 public:
  /// How much bigger the button grows at the top of a pulse.
  static constexpr float kGrowth = 0.08f;

 protected:
  void update() override;
};

}  // namespace rc
