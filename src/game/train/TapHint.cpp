/*
 * Removes its own object on the first frame without a train in a challenge.
 */
#include "game/train/TapHint.h"

#include "game/train/TrainController.h"
#include "platform/core/World.h"

namespace rc {

void TapHint::update() {
  const TrainController* train = TrainController::inst();
  if (!train || !train->challenge) destroy(gameObject());
}

}  // namespace rc
