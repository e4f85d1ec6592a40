#pragma once
// The game scene: event hubs, controllers, the track and its holders, the train with its wagons,
// the camera and the canvas, with every listener of the run wired.

namespace rc {

class World;

/// Builds the game scene into `world` (called by the scene manager on every load of GAME).
void buildGameScene(World& world);

}  // namespace rc
