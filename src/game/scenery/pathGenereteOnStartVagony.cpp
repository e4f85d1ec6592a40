/*
 * Collects the positions of the waypoints that still exist, in order, and stores a path through
 * them in the holder; without waypoints or a holder it does nothing.
 */
#include "game/scenery/pathGenereteOnStartVagony.h"

#include "game/track/TrackPathHolder.h"
#include "platform/core/GameObject.h"

namespace rc {

void pathGenereteOnStartVagony::start() {
  if (waypoints.empty()) return;
  std::vector<Vec3> anchors;
  for (const Handle<GameObject>& handle : waypoints) {
    if (const GameObject* waypoint = handle.get()) anchors.push_back(waypoint->transform().position());
  }
  if (TrackPathHolder* holder = trackPath.get()) holder->setPath(TrackPath(anchors, closedLoop, PathSpace::XYZ));
}

}  // namespace rc
