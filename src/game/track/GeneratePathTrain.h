#pragma once
// GeneratePathTrain: builds the engine's path: the newest piece only.
//
//   auto& builder = pathObject.addComponent<GeneratePathTrain>();
//   builder.trackPath = &pathObject.addComponent<TrackPathHolder>();
//   TrackPathHolder* path = builder.generatePath(waypoints);
//
// The building itself is TrackPathBuilder's; the two kinds are separate types so that the paths
// manager finds each on its own object.

#include "game/track/TrackPathBuilder.h"

namespace rc {

/// Builds the engine's path of its track piece into its path holder.
class GeneratePathTrain : public TrackPathBuilder {};

}  // namespace rc
