#pragma once
// TrackPathBuilder: what the engine's and the wagons' path components of a track piece share. The
// piece is created at x = Distance with its path objects at its origin; on creation each path object
// moves back by Distance to the world origin, so the path built from the waypoints' world positions
// lies exactly on them.
//
//   class GeneratePathTrain : public TrackPathBuilder {};
//   TrackPathHolder* holder = parts.PathTrain->getComponent<GeneratePathTrain>()->generatePath(list);
//
// Created without a paths manager (a piece placed by hand) the object stays where it is.

#include "game/track/TrackPathHolder.h"
#include "game/track/WaypointList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class TrackPathBuilder : public Component {
 public:
  /// The path holder on the same object that receives the built path.
  Handle<TrackPathHolder> trackPath;

  /// Builds an open path in the xz plane through the positions of `_waypoints`, in order, stores it
  /// in `trackPath` and returns that holder (nullptr, with a warning, when there is none).
  TrackPathHolder* generatePath(const WaypointList& _waypoints);

 protected:
  void awake() override;
};

}  // namespace rc
