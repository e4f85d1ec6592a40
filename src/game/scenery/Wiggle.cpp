/*
 * Scales a button by its animator's blend, which it sends back at either end.
 */
#include "game/scenery/Wiggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"

namespace rc {

void Wiggle::update() {
  auto* group = gameObject().getComponent<CanvasGroup>();
  if (!group) return;
  Animator* animator = gameObject().getComponent<Animator>();
  if (!animator || animator->isDestroyed()) {
    // Without this reset the button would stay at its last pulsed size, up to 1.08.
    group->scale = 1.0f;
    return;
  }
  // Turn back at either end of the pulse.
  const float blend = animator->blend("wiggle");
  if (blend >= 1.0f) animator->setBool("wiggle", false);
  if (blend <= 0.0f) animator->setBool("wiggle", true);
  // A blend of 0.5 gives 1.04.
  group->scale = 1.0f + kGrowth * blend;
}

}  // namespace rc
