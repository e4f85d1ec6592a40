/*
 * Clears ShowingPopup when a controller exists; the panel is destroyed either way.
 */
#include "game/flow/TurnOffShowingPopup.h"

#include "game/flow/GameController.h"
#include "platform/core/World.h"

namespace rc {

void TurnOffShowingPopup::TurnOff() {
  if (GameController* game = GameController::inst()) game->ShowingPopup = false;
  destroy(gameObject());
}

}  // namespace rc
