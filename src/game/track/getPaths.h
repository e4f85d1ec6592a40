#pragma once
// getPaths: the record on a track piece's root that tells the paths manager where the piece's parts
// are.
//
//   auto& parts = root.addComponent<getPaths>();
//   parts.PathTrain = pathObject.handle();       // carries GeneratePathTrain and its path holder
//   parts.PathVagony = wagonsObject.handle();    // carries GeneratePathVagony and its path holder
//   parts.Waypoints = waypointsObject.handle();  // carries WaypointsOrganizer
//
// Set in the track-piece template; it has no behaviour of its own.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace rc {

class getPaths : public Component {
 public:
  /// The object with GeneratePathTrain and the engine's path holder.
  Handle<GameObject> PathTrain;
  /// The object with GeneratePathVagony and the wagons' path holder.
  Handle<GameObject> PathVagony;
  /// The object with WaypointsOrganizer; its children are the piece's waypoints.
  Handle<GameObject> Waypoints;
};

}  // namespace rc
