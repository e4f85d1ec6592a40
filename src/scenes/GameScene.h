#pragma once
// The game scene: event hubs, controllers, the track and its holders, the train with its wagons,
// the camera and the canvas, with every listener of the run wired.

namespace rc {

class World;
struct GameAudio;

/// Builds the game scene into `world` (called by the scene manager on every load of GAME); with
/// `audio` the scene has its audio manager and music.
void buildGameScene(World& world, GameAudio* audio = nullptr);

}  // namespace rc
