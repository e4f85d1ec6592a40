#pragma once
// GameSetup: what every World of the game needs — the engine systems (input, UI pointer
// dispatch, physics, the HTTP client and the leaderboard's game service) and the scene builders
// by their SceneIndexes number.
//
//   World world({.seed = seed, .maxFixedStepsPerFrame = 8});
//   setUpGameWorld(world, &audio);          // audio may be null: a silent game (tests, headless)
//   world.loadScene(firstSceneIndex());

namespace rc {

class World;
struct GameAudio;

/// Adds the engine systems and registers every scene of the game. `audio` (may be null) must
/// outlive the World.
void setUpGameWorld(World& world, GameAudio* audio = nullptr);
/// The scene a new game starts in.
int firstSceneIndex();

}  // namespace rc
