/*
 * Moves a path object back by the paths manager's distance as it wakes, then on request turns
 * waypoint positions into a path stored on its holder.
 */
#include "game/track/TrackPathBuilder.h"

#include "game/track/PathsManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace rc {

void TrackPathBuilder::awake() {
  if (const PathsManager* paths = PathsManager::inst()) {
    transform().translate(Vec3(-paths->Distance(), 0.0f, 0.0f));
  }
}

TrackPathHolder* TrackPathBuilder::generatePath(const WaypointList& _waypoints) {
  TrackPathHolder* holder = trackPath.get();
  if (!holder) {
    log::warn("'{}' has no path holder; its path was not built", gameObject().name());
    return nullptr;
  }
  // Dead waypoints are dropped, so the path can have fewer points than the list.
  holder->setPath(TrackPath(waypointPositions(_waypoints), false, PathSpace::XZ));
  return holder;
}

}  // namespace rc
