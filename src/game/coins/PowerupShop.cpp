/*
 * Sells the run's three power-ups for coins and keeps their buttons in step with what can be
 * bought. canBuy adds the purchase conditions to those of waitingForLaunch, and both buy and the
 * per-frame update go through it, so a lit button and an accepted purchase follow the same rules.
 * buy charges, saves and marks the level before startPowerup acts. update later ends what a
 * purchase left running: the launch hold of Smooth and the magnet zone of an earlier level.
 */
#include "game/coins/PowerupShop.h"

#include "game/coins/GamePowerupsController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/RunTrace.h"
#include "game/train/TrainController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"

namespace rc {
namespace {

// Indexed by Powerup, so the order must follow the enum; buy uses the same strings for the log and
// the run trace.
constexpr std::array<const char*, PowerupShop::kPowerupCount> kNames{"jump", "smooth", "magnet"};

bool refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

}  // namespace

// Gives 0 without a controller. The marks in usedOnLevel_ start at -1, so level 0 does not count
// as already used.
int PowerupShop::level() const {
  const GameController* game = GameController::inst();
  return game ? game->Level() : 0;
}

bool PowerupShop::waitingForLaunch(std::string* why) const {
  const GameController* game = GameController::inst();
  const TrainController* train = TrainController::inst();
  if (!game || !train) return refuse(why, "no game running");
  if (game->sceneChanging()) return refuse(why, "the scene is changing");
  const StatusMW status = game->GameStatus();
  // GAMEMENU is accepted too, because a power-up may be bought before the first launch.
  if (status != StatusMW::GAMEMENU && status != StatusMW::GAMERUNNING) return refuse(why, "the run is not in play");
  if (!game->CanPlay() || train->Moving() || train->GoingToPath() || train->PowerUpJump > 0 ||
      train->stisknuto || train->pusteno) {
    return refuse(why, "the train is not waiting for a launch");
  }
  if (train->challenge || train->prepChallenge) return refuse(why, "a challenge is on");
  return true;
}

bool PowerupShop::canBuy(Powerup p, std::string* why) const {
  if (!waitingForLaunch(why)) return false;
  const ProgressHandler* progress = ProgressHandler::inst();
  if (!progress) return refuse(why, "no progress store");
  if (progress->coins < prices[p]) return refuse(why, "not enough coins");
  // The mark is the level of the last purchase, so it stops matching once Level() moves on and
  // needs no reset.
  if (usedOnLevel_[p] == level()) return refuse(why, "already used on this piece");
  const GamePowerupsController* powerups = GamePowerupsController::inst();
  if (!powerups) return refuse(why, "no power-up controller");
  if (p == Smooth && !powerups->canSmooth()) return refuse(why, "there is no track to smooth now");
  if (p == Magnet && !magnetZone.isValid()) return refuse(why, "the train has no magnet");
  return true;
}

bool PowerupShop::buy(Powerup p) {
  std::string why;
  if (!canBuy(p, &why)) {
    log::warn("PowerupShop: {} not bought: {}", kNames[p], why);
    return false;
  }
  ProgressHandler& progress = *ProgressHandler::inst();
  // spendCoins has the last word on the balance; a refusal leaves before anything is saved or
  // marked as used.
  if (!progress.spendCoins(prices[p])) {
    log::warn("PowerupShop: {} not bought: the balance does not cover {} coins", kNames[p], prices[p]);
    return false;
  }
  SaveSystem::SaveProgress(progress);
  usedOnLevel_[p] = level();
  log::info("PowerupShop: {} bought for {} coins", kNames[p], prices[p]);
  RunTrace::record(kNames[p]);
  startPowerup(p);
  return true;
}

void PowerupShop::startPowerup(Powerup p) {
  // Not tested for null: buy is the only caller, and canBuy has just found both this controller
  // and the game.
  GamePowerupsController& powerups = *GamePowerupsController::inst();
  switch (p) {
    case Jump:
      // A jump bought before the first launch sets the train off as a launch would: the run
      // starts, and the menu gives way to the running HUD.
      if (GameController* game = GameController::inst(); game && game->GameStatus() == StatusMW::GAMEMENU) {
        RunTrace::record("GameStarted");
        if (GameEvents* hub = GameEvents::inst()) hub->GameStarted.invoke();
      }
      powerups.invokeJump();
      break;
    case Smooth:
      // No launch until the new coins lie: a coin picked meanwhile would be laid again and pay twice.
      GameController::inst()->setCanPlay(false);
      holdingLaunch_ = true;
      powerups.invokeSmooth();
      break;
    case Magnet:
      magnetZone.get()->setActive(true);
      magnetLevel_ = level();
      break;
  }
}

void PowerupShop::update() {
  if (holdingLaunch_) {
    const GamePowerupsController* powerups = GamePowerupsController::inst();
    // A controller that is gone also ends the hold, or the launch would stay blocked.
    if (!powerups || !powerups->smoothing()) {
      holdingLaunch_ = false;
      GameController* game = GameController::inst();
      // If the smoothing ends during a pause, the hold is dropped without allowing the launch;
      // GameController::gameResume allows it itself.
      if (game && game->GameStatus() != StatusMW::GAMEOVER && game->GameStatus() != StatusMW::GAMEPAUSE) {
        game->setCanPlay(true);
      }
    }
  }
  // Bought on level 4, the zone stays on while level() is 4 and goes off in the first update that
  // sees 5.
  if (GameObject* zone = magnetZone.get(); zone && zone->activeSelf() && magnetLevel_ != level()) {
    zone->setActive(false);
  }
  const bool waiting = waitingForLaunch(nullptr);
  if (GameObject* row = bar.get(); row && row->activeSelf() != waiting) row->setActive(waiting);
  // Hidden buttons keep their last state; they are refreshed in the same update that shows the row
  // again.
  if (!waiting) return;
  for (int p = 0; p < kPowerupCount; ++p) {
    if (Button* button = buttons[p].get()) button->interactable = canBuy(static_cast<Powerup>(p));
  }
}

}  // namespace rc
