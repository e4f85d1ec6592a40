/*
 * Moves an object along a path by adding to a stored distance each frame and posing the object
 * from it. The distance is the state, not the transform, so OnPathChanged() must convert the
 * position back after a rebuild.
 */
#include "game/scenery/rotateByPath.h"

#include "game/track/TrackPathHolder.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rc {

void rotateByPath::Move(float _speed) {
  speed = _speed;
  move = true;
}

void rotateByPath::update() {
  const TrackPathHolder* path = trackPath.get();
  if (!move || !path || path->length() <= 0) return;
  // The sum is not wrapped here; the path lookups below apply endOfPathInstruction to it.
  distanceTraveled += speed * Time::deltaTime();
  transform().setPositionAndRotation(path->pointAtDistance(distanceTraveled, endOfPathInstruction),
                                     path->rotationAtDistance(distanceTraveled, endOfPathInstruction));
}

void rotateByPath::OnPathChanged() {
  if (const TrackPathHolder* path = trackPath.get()) {
    distanceTraveled = path->closestDistanceAlongPath(transform().position());
  }
}

}  // namespace rc
