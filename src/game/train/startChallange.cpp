/*
 * Switches the train from a prepared challenge to a running one, then has the game controller
 * allow play and show the hint.
 */
#include "game/train/startChallange.h"

#include "game/flow/GameController.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"

namespace rc {

void startChallange::StartChallange() {
  TrainController* train = TrainController::inst();
  // Only an accepted challenge starts, and only once.
  if (!train || !train->prepChallenge) return;
  train->prepChallenge = false;
  train->challenge = true;
  GameController* game = GameController::inst();
  if (!game) return;
  game->setCanPlay(true);
  // The hint is optional: without a valid template the challenge still starts.
  if (game->taptap_animation.isValid()) {
    instantiate(game->taptap_animation, game->screenCentre(), kIdentityRotation, game->canvasPrefab.get());
  }
}

}  // namespace rc
