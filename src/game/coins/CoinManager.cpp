/*
 * Places coins and a barricade at path times counted back from the end of the current piece, and
 * books pickups. The level, read from the controller handle, decides both the layout and the pay.
 * Placing does not clear earlier coins, so a caller that refills a piece runs destroyCoins first.
 */
#include "game/coins/CoinManager.h"

#include <algorithm>

#include "audio/SoundNames.h"
#include "game/Tags.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/RunTrace.h"
#include "audio/Sounds.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/PathsManager.h"
#include "game/track/TrackPathHolder.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"

namespace rc {
namespace {

// Path-time distances in front of the barricade of the two coins every piece has.
constexpr float kMiddleCoin = 0.125f;
constexpr float kLastCoin = 0.05f;

}  // namespace

// Without a controller the level is 0, which counts as easy and never gives a big coin.
int CoinManager::level() const {
  const rc::GameController* controller = GameController.get();
  return controller ? controller->Level() : 0;
}

bool CoinManager::bigCoinLevel(int level) const {
  // The first test also prevents a modulo by zero, and the second keeps level 0 out. With 10,
  // levels 10, 20 and 30 qualify.
  return levelForBigCoin > 0 && level >= 1 && level % levelForBigCoin == 0;
}

void CoinManager::generateCoins() {
  rc::GameDifficultyController* difficulty = GameDifficultyController.get();
  PathsManager* paths = PathsManager::inst();
  const TrackPathHolder* path = paths ? paths->currentPath.get() : nullptr;
  if (!difficulty || !path) {
    log::warn("CoinManager: no difficulty controller or no current path; no coins placed");
    return;
  }
  // With an end of 0.8 the two regular coins stand at 0.675 and 0.75, and the barricade at 0.8.
  const float end = difficulty->currentTrackLength;
  const int lvl = level();
  if (lvl <= kLastEasyLevel)
    makeCoin(*path, end - difficulty->currentCoinDistance, kCoinLift, false, nullptr);
  makeCoin(*path, end - kMiddleCoin, kCoinLift, false, nullptr);
  makeCoin(*path, end - kLastCoin, kCoinLift, bigCoinLevel(lvl), nullptr);
  placeBarricade(*path, end);
}

void CoinManager::placeBarricade(const TrackPathHolder& path, float time) {
  if (!barikada.isValid()) {
    log::warn("CoinManager: no barricade template; the piece has no barricade");
    return;
  }
  // Upright across the track: the path's pitch and heading, without its roll.
  instantiate(barikada, path.pointAtTime(time, EndOfPath::Loop), withoutRoll(path.rotationAtTime(time, EndOfPath::Loop)),
              hol.get());
}

GameObject* CoinManager::makeCoin(const TrackPathHolder& pc, float time, float y, bool big,
                                  GameObject* movingHolder) {
  GameObject* parent = movingHolder ? movingHolder : hol.get();
  const Template& tmpl = big ? bigCoin : coin;
  if (!tmpl.isValid()) {
    log::warn("CoinManager: no {} template; coin not placed", big ? "big coin" : "coin");
    return nullptr;
  }
  // The lift follows the world's y axis, so a banked path does not push the coin sideways.
  const Vec3 position = pc.pointAtTime(time, EndOfPath::Loop) + Vec3(0, y, 0);
  return instantiate(tmpl, position, kIdentityRotation, parent);
}

void CoinManager::destroyCoins() {
  for (GameObject* c : findObjectsWithTag(tag::kCoin)) destroy(*c);
  for (GameObject* c : findObjectsWithTag(tag::kBigCoin)) destroy(*c);
}

int CoinManager::bigCoinValue() const {
  if (odmeny.empty()) {
    log::warn("CoinManager: the big-coin value table is empty; a big coin pays 0");
    return 0;
  }
  // Integer division gives the tier: with 10 levels per tier, levels 10 to 19 read entry 0 and 20
  // to 29 entry 1. Levels below 10 give tier 0, which is raised to entry 0, and tiers past the
  // table use its last entry.
  const int tier = levelForBigCoin > 0 ? level() / levelForBigCoin : 0;
  const int index = std::max(tier - 1, 0);
  return index < static_cast<int>(odmeny.size()) ? odmeny[index] : odmeny.back();
}

int CoinManager::payPlainCoin(rc::GameController* controller) {
  // The challenge is checked before the level, so this coin pays 0 here whatever the level.
  if (TrainController* train = TrainController::inst(); train && train->challenge) {
    // The challenge coin wins the challenge; its reward is paid there.
    if (controller) controller->challangeSuccess();
    return 0;
  }
  return level() <= kLastEasyLevel ? 1 : 2;
}

void CoinManager::coinPick(bool big) {
  rc::GameController* controller = GameController.get();
  int paid = 0;
  if (big) {
    paid = bigCoinValue();
    // The popup needs both a controller and a template; the value is paid even if neither is
    // there.
    if (controller && BigCoinPopUp.isValid()) controller->spustCorutinu(BigCoinPopUp);
    if (controller && controller->developmentMode) log::info("picked coin in value: {}", paid);
  } else {
    paid = payPlainCoin(controller);
  }
  playSound(sound::kCoin);
  if (ProgressHandler* progress = ProgressHandler::inst()) {
    // The coins and the activity count must be in the store before the save, or this pickup would
    // be left out of it.
    progress->addCoins(paid);  // the HUD redraws on the store's Changed
    progress->countActivity();
    SaveSystem::SaveProgress(*progress);
  }
  if (controller) controller->setPickedCoin(true);
  // The count goes through the live instance, not the scene handle, so it still rises when that
  // handle is empty.
  if (rc::GameController* live = rc::GameController::inst()) live->PickedCoinNumber += 1;
  RunTrace::record("coin");
}

}  // namespace rc
