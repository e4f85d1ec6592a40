#pragma once
// GeneratePathVagony (vagony: wagons): builds the wagons' path, the previous piece followed by
// the newest.
//
//   auto& builder = pathObject.addComponent<GeneratePathVagony>();
//   builder.trackPath = &pathObject.addComponent<TrackPathHolder>();
//   TrackPathHolder* path = builder.generatePath(waypoints);
//
// The building itself is TrackPathBuilder's; the two kinds are separate types so that the paths
// manager finds each on its own object.

#include "game/track/TrackPathBuilder.h"

namespace rc {

/// Builds the wagons' path that ends on its track piece into its path holder.
class GeneratePathVagony : public TrackPathBuilder {};

}  // namespace rc
