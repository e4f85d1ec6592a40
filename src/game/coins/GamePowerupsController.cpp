/*
 * Turns power-up requests into events and carries out the smooth power-up as a routine on the
 * "Path" of the level object. The routine straightens the path, waits, redraws its layers and then
 * swaps the coins and barricade of the current piece. The flag smoothing_ is set from the
 * straightening to the end of the wait, and it keeps a second run from starting meanwhile.
 */
#include "game/coins/GamePowerupsController.h"

#include "game/coins/CoinManager.h"
#include "game/coins/DestroyBarikada.h"
#include "game/flow/GameController.h"
#include "game/flow/PowerupEvents.h"
#include "game/scenery/pathDrawOnStart.h"
#include "game/scenery/pathGenereteOnStart.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace rc {
namespace {

// Drawing layers of the hand-made track that the smooth power-up lays again.
constexpr std::size_t kDrawLayers = 3;

}  // namespace

void GamePowerupsController::invokeSmooth() {
  if (PowerupEvents* hub = PowerupEvents::inst()) hub->SmoothPowerup.invoke();
}

// Only a known game over blocks the jump; without a game controller the event is still raised.
void GamePowerupsController::invokeJump() {
  const GameController* game = GameController::inst();
  if (game && game->GameStatus() == StatusMW::GAMEOVER) {
    log::warn("GamePowerupsController: a jump during a game over; skipped");
    return;
  }
  if (PowerupEvents* hub = PowerupEvents::inst()) hub->JumpPowerup.invoke();
}

GameObject* GamePowerupsController::levelPath() const {
  const GameController* game = GameController::inst();
  GameObject* level = game ? game->CurrentLevelPrefab() : nullptr;
  if (!level) return nullptr;
  Transform* path = level->transform().find("Path");
  return path ? &path->gameObject() : nullptr;
}

// Asks in advance for what smoothRoutine checks later, so that PowerupShop can refuse before it
// takes any coins.
bool GamePowerupsController::canSmooth() const {
  const GameObject* path = levelPath();
  return !smoothing_ && path && path->getComponent<pathGenereteOnStart>() &&
         path->getComponents<pathDrawOnStart>().size() >= kDrawLayers;
}

void GamePowerupsController::startSmoothPowerUp() {
  if (smoothing_) {
    log::warn("GamePowerupsController: a smooth power-up is already running; the second is skipped");
    return;
  }
  GameObject* path = levelPath();
  if (!path) {
    log::warn("GamePowerupsController: the level object \"level_m\" has no child \"Path\"; nothing to smooth");
    return;
  }
  startRoutine(smoothRoutine(*path));
}

Routine GamePowerupsController::smoothRoutine(GameObject& path) {
  pathGenereteOnStart* generator = path.getComponent<pathGenereteOnStart>();
  if (!generator) {
    log::warn("GamePowerupsController: \"Path\" has no pathGenereteOnStart; the smooth power-up stops");
    co_return;
  }
  smoothing_ = true;
  generator->generuj(false);
  // The reference may dangle after the wait, as the object can be destroyed in those seconds. The
  // handle then yields null, the layer list stays empty and the routine ends with the warning.
  Handle<GameObject> pathHandle = &path;
  co_await WaitForSeconds{kRedrawDelay};
  // Cleared before the layer check, so that the early exit below cannot leave the power-up
  // blocked.
  smoothing_ = false;
  GameObject* live = pathHandle.get();
  const std::vector<pathDrawOnStart*> layers = live ? live->getComponents<pathDrawOnStart>() : std::vector<pathDrawOnStart*>{};
  if (layers.size() < kDrawLayers) {
    log::warn("GamePowerupsController: \"Path\" has {} drawing layers, not {}; the track is not laid again",
              layers.size(), kDrawLayers);
    co_return;
  }
  for (std::size_t i = 0; i < kDrawLayers; ++i) layers[i]->Generate();
  replaceCoinsAndBarricade();
}

void GamePowerupsController::replaceCoinsAndBarricade() {
  const GameController* game = GameController::inst();
  CoinManager* coins = game ? game->CoinManager.get() : nullptr;
  if (!coins) coins = CoinManager::inst();
  if (!coins) {
    log::warn("GamePowerupsController: no coin manager; the piece keeps its coins");
    return;
  }
  // The piece's coins and barricade go first: otherwise every spot would hold two coins and the
  // piece two barricades, and the second set would pay again.
  coins->destroyCoins();
  // destroyCoins leaves barricades standing, so they are removed here through DestroyMe, which
  // also takes them off their events.
  if (GameObject* hol = coins->hol.get()) {
    for (DestroyBarikada* barricade : hol->getComponentsInChildren<DestroyBarikada>(true)) barricade->DestroyMe();
  }
  coins->generateCoins();
}

}  // namespace rc
