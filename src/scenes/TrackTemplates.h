#pragma once
// The templates of the track: a track piece, its waypoint marker and a ground tile.
//
//   paths.path = trackPieceTemplate(waypointTemplate(), [](GameObject& root) {
//     root.addChild("rails");                  // what else the scene puts in a piece
//   });
//   paths.GenerateNextGround(groundTileTemplate(), groundHolder);
//
// A track piece is a root "TrackPiece" with getPaths, and three children at its origin: "Path"
// (GeneratePathTrain with its TrackPathHolder: the engine's path of this piece), "PathVagony"
// (GeneratePathVagony with its TrackPathHolder: the wagons' path) and "Waypoints" (WaypointsOrganizer,
// whose children become the waypoints). Anything the extra build step adds goes after them.

#include <functional>

#include "platform/core/Template.h"

namespace rc {

class GameObject;

/// The waypoint marker: an empty object named "waypoint"; only its position is used.
Template waypointTemplate();

/// The track piece, copying `waypoint` for its waypoints; `addParts` (optional) adds the scene's own
/// parts (rails, sleepers, a dummy run) to the root after the path parts exist.
Template trackPieceTemplate(const Template& waypoint, std::function<void(GameObject& root)> addParts = {});

/// A ground tile, PathsManager::kGroundTileLength (5) units long along x and centred on its origin;
/// its grass and scenery are built where it is laid (GroundLook).
Template groundTileTemplate();

}  // namespace rc
