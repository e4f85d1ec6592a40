#pragma once
// The start-up scene: the persistent singletons, the loading picture with its progress bar and
// the loader GameManagerMW, which builds the game scene's shared models a step per frame and then
// loads the game scene, without any input. Its first frame draws only the picture, so the window
// shows something as early as it can.

namespace rc {

class World;
struct GameAudio;

void buildFirstScene(World& world, GameAudio* audio = nullptr);

}  // namespace rc
