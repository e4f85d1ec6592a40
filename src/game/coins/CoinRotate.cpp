/*
 * Sets the coin animator's playback speed once; without an active theme, an animated light or an
 * animator it stays unchanged.
 */
#include "game/coins/CoinRotate.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "skins/SkinHandler.h"

namespace rc {

void CoinRotate::start() {
  const WorldSkin* skin = SkinHandler::activeSkin();
  if (!skin || !skin->lightAnimator) return;
  if (auto* animator = gameObject().getComponent<Animator>()) animator->speed = kAnimatedSpeed;
}

}  // namespace rc
