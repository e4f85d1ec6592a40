#include "game/scenery/rotateByPath.h"

#include "game/track/TrackPathHolder.h"
#include "platform/core/Transform.h"

namespace rc {

void rotateByPath::Move(float _speed) {
  speed = _speed;
  move = true;
}

void rotateByPath::OnPathChanged() {
  if (const TrackPathHolder* path = trackPath.get()) {
    distanceTraveled = path->closestDistanceAlongPath(transform().position());
  }
}

}  // namespace rc
