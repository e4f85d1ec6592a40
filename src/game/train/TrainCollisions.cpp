/*
 * Sorts each contact by tag into a coin pickup or a crash, and ignores any other object. Both
 * branches tell the game first and handle the scene effects afterwards, and each manager or hub is
 * optional, so a missing one skips only its own part.
 */
#include "game/train/TrainCollisions.h"

#include "game/Tags.h"
#include "game/coins/CoinMagnet.h"
#include "game/coins/CoinManager.h"
#include "game/flow/GameController.h"
#include "game/flow/RunTrace.h"
#include "game/flow/TrainEvents.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace rc {
namespace {

bool developmentMode() {
  const GameController* game = GameController::inst();
  return game && game->developmentMode;
}

}  // namespace

void TrainCollisions::touched(GameObject& other) {
  if (other.isDestroyed()) return;
  if (other.compareTag(tag::kCoin) || other.compareTag(tag::kBigCoin)) {
    pickCoin(other, other.compareTag(tag::kBigCoin));
  } else if (other.compareTag(tag::kBarricade)) {
    crash(other);
  }
}

void TrainCollisions::pickCoin(GameObject& coin, bool big) {
  if (CoinManager* coins = CoinManager::inst()) coins->coinPick(big);
  if (CoinMagnet* magnet = coin.getComponent<CoinMagnet>()) magnet->particle();
  // Comes after the pickup effect, which is reached through a component of this same coin.
  destroy(coin);
  if (developmentMode()) log::info("PICKED COIN");
}

void TrainCollisions::crash(GameObject& barricade) {
  RunTrace::record("TrainCrashed");
  if (TrainEvents* hub = TrainEvents::inst()) hub->TrainCrashed.invoke();
  // Without a debris template only the effect is left out; TrainCrashed has already been raised.
  if (particle_baricade_brake.isValid()) {
    // The debris keeps the rotation its template gives it; only its place is the barricade's.
    if (GameObject* debris = instantiate(particle_baricade_brake)) {
      debris->transform().setPosition(barricade.transform().position());
      destroy(*debris, kDebrisLife);
    }
  }
  if (developmentMode()) log::info("crashhhhh buuuuum");
}

}  // namespace rc
