/*
 * Passes the given state to the animator, if the handle yields one.
 */
#include "game/flow/animationcontroller.h"

#include "platform/ui/Animator.h"

namespace rc {

void animationcontroller::active(bool _x) {
  if (Animator* a = animator.get()) a->setBool("active", _x);
}

}  // namespace rc
