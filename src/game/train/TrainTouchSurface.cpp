/*
 * Turns finger down and up into moveInput(true) and moveInput(false) on the current train; without
 * one, touches do nothing.
 */
#include "game/train/TrainTouchSurface.h"

#include "game/train/TrainController.h"

namespace rc {

void TrainTouchSurface::onPointerDown(Vec2) {
  if (TrainController* train = TrainController::inst()) train->moveInput(true);
}

void TrainTouchSurface::onPointerUp(Vec2) {
  if (TrainController* train = TrainController::inst()) train->moveInput(false);
}

}  // namespace rc
