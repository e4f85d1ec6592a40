#pragma once
// LightPulse: the animation of a theme's light. While the Animator on its object runs (themes with
// `lightAnimator` switch it on), the light swells and fades between 85 % and 115 % of its strength,
// a breath every two seconds; with the animator off it does nothing.
//
//   sun.addComponent<Animator>().setEnabled(false);
//   sun.addComponent<LightPulse>();

#include "platform/core/Component.h"

namespace rc {

class LightPulse : public Component {
 protected:
  void update() override;
};

}  // namespace rc
