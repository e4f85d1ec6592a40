/*
 * Drives an object along a path by distance rather than by forces. start() puts it on the nearest
 * point of the path, and fixedUpdate() launches it once, then moves it and lowers its speed on
 * each physics step. Position follows from distanceTraveled alone, which move() advances by speed
 * times the step.
 */
#include "game/track/DummyTrain.h"

#include "game/flow/GameController.h"
#include "game/track/PathsManager.h"
#include "game/track/TrackPathHolder.h"
#include "game/train/TrainController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace rc {
namespace {

bool playAllowed() {
  const GameController* game = GameController::inst();
  return game && game->CanPlay();
}

}  // namespace

void DummyTrain::setPath(TrackPathHolder* path) { _path = path; }

void DummyTrain::StopTrain() {
  _moving = false;
  speed = 0;
}

void DummyTrain::start() {
  if (PathsManager* paths = PathsManager::inst()) _path = paths->currentPath;
  if (TrackPathHolder* path = _path.get()) {
    const float d = path->closestDistanceAlongPath(transform().position());
    transform().setPosition(path->pointAtDistance(d, _end));
  }
  rb = gameObject().getComponent<Rigidbody>();
  // A kinematic body is not pushed by forces, so move() alone decides where it is.
  if (Rigidbody* body = rb.get()) body->setKinematic(true);
}

void DummyTrain::fixedUpdate() {
  // Without a player train launch() returns before clearing `pusteno`, so the launch is tried
  // again on the next step.
  if (pusteno && _path.isValid() && playAllowed()) launch();
  if (!_moving) return;
  // Moving comes before braking, so the first step after launch runs at full speed.
  move();
  if (speed > 0) {
    const TrainController* train = TrainController::inst();
    speed -= (train ? train->decreaseSpeed : 0.0f) * Time::deltaTime();
  } else {
    // Reached the step after speed drops to zero or below; `_moving` stays true, and later steps
    // hold the same distance.
    speed = 0;
    _waitingForResult = true;
  }
}

// A full charge of the player's train: its base speed plus all of its charge acceleration.
void DummyTrain::launch() {
  const TrainController* train = TrainController::inst();
  if (!train) return;
  _path->path().setNormalsAngle(45);
  pusteno = false;
  _moving = true;
  currentAcc = train->accSpeed;
  speed = train->baseSpeed + train->accSpeed;
}

void DummyTrain::move() {
  TrackPathHolder* path = _path.get();
  if (!path) {
    StopTrain();
    return;
  }
  distanceTraveled += Time::deltaTime() * speed;
  transform().setPosition(path->pointAtDistance(distanceTraveled, _end));
  // Like the player's engine, the dummy never leans sideways: the path's roll is dropped.
  transform().setRotation(withoutRoll(path->rotationAtDistance(distanceTraveled, _end)));
}

}  // namespace rc
