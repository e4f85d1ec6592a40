/*
 * Treats the static flag as a single ticket: the first instance to start uses it up, even if it
 * has no ParticleSystem.
 */
#include "game/flow/startMe.h"

#include "game/flow/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace rc {

void startMe::start() {
  if (!GameController::LootBoxParticle) return;
  ps = gameObject().getComponent<ParticleSystem>();
  if (ps) ps->setRendererEnabled(true);
  GameController::LootBoxParticle = false;
}

}  // namespace rc
