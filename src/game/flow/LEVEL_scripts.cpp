/*
 * Forwards the animation's call to the live GameController, or does nothing without one.
 */
#include "game/flow/LEVEL_scripts.h"

#include "game/flow/GameController.h"

namespace rc {

void LEVEL_scripts::canPlay() {
  if (GameController* game = GameController::inst()) game->canPlay();
}

}  // namespace rc
