/*
 * Compares coins with the lootbox price each frame; having exactly the price is still enough, and
 * only the animator is destroyed, not the object.
 */
#include "game/scenery/wigle_me.h"

#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "progress/ProgressHandler.h"

namespace rc {

void wigle_me::update() {
  const ProgressHandler* progress = ProgressHandler::inst();
  Animator* animator = anim.get();
  if (progress && animator && progress->coins < progress->LootBoxPrice()) destroy(*animator);
}

}  // namespace rc
