#pragma once
// WaypointList: the waypoints of a track piece, in order, as handles to their scene objects.
//
//   const WaypointList& list = organizer.getWaypoints();
//   TrackPath path(waypointPositions(list), false, PathSpace::XZ);
//
// The manager keeps the lists of the two newest pieces across frames, so it holds handles: a waypoint
// whose piece was trimmed away resolves to nullptr and is left out of the positions.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace rc {

using WaypointList = std::vector<Handle<GameObject>>;

/// The world positions of the live waypoints of `list`, in order.
inline std::vector<Vec3> waypointPositions(const WaypointList& list) {
  std::vector<Vec3> positions;
  positions.reserve(list.size());
  for (const Handle<GameObject>& waypoint : list) {
    if (const GameObject* object = waypoint.get()) positions.push_back(object->transform().position());
  }
  return positions;
}

}  // namespace rc
