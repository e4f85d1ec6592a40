/*
 * Latches a flag on contact with a magnet, then moves the coin towards the train in each physics
 * step.
 */
#include "game/coins/CoinMagnet.h"

#include "game/Tags.h"
#include "platform/core/World.h"

namespace rc {
namespace {

// Seconds the pickup effect stays before it is removed.
constexpr float kPickUpEffectLife = 2.0f;

}  // namespace

void CoinMagnet::start() { train = findObject("Train"); }

void CoinMagnet::touched(const GameObject& other) {
  if (other.compareTag(tag::kMagnet)) hejbejSe = true;
}

void CoinMagnet::fixedUpdate() {
  if (!hejbejSe) return;
  // While the train is gone the coin waits in place with its flag still set.
  GameObject* target = train.get();
  if (!target) return;
  // A coin 0.12 from a standing train arrives in three steps: 0.05, 0.05 and 0.02.
  transform().setPosition(moveTowards(transform().position(), target->transform().position(), kFlyStep));
}

void CoinMagnet::particle() {
  if (!coinPickUpEffect.isValid()) return;
  if (GameObject* effect = instantiate(coinPickUpEffect, transform().position(), kIdentityRotation)) {
    destroy(*effect, kPickUpEffectLife);
  }
}

}  // namespace rc
