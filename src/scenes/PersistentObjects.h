#pragma once
// The persistent singletons, as every scene of the game holds them: the progress store, the cloud
// client, the ad rewards' pacing, the player settings, the skin catalogue and the audio manager
// with its music. Whichever scene is loaded first creates them; in every later scene the copy finds
// the live one and removes itself, so a game started in any scene (tests, `--scene`) has them.

namespace rc {

class World;
struct GameAudio;

/// Creates the persistent objects' copies in the scene being built; with `audio` the audio
/// manager and the music too.
void addPersistentObjects(World& world, GameAudio* audio);

}  // namespace rc
