/*
 * Checks every frame and removes its object once the level exceeds 0 or the train is in a
 * challenge; an absent controller or train counts as no.
 */
#include "game/flow/deleteHelperAfterLevelOne.h"

#include "game/flow/GameController.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"

namespace rc {

void deleteHelperAfterLevelOne::update() {
  const GameController* game = GameController::inst();
  const TrainController* train = TrainController::inst();
  if ((game && game->Level() > 0) || (train && train->challenge)) destroy(gameObject());
}

}  // namespace rc
