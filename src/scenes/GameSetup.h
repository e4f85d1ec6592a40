#pragma once
// GameSetup: what every World of the game needs — the engine systems (input, UI pointer
// dispatch, physics) and the scene builders by their SceneIndexes number.
//
//   World world({.seed = seed, .maxFixedStepsPerFrame = 8});
//   setUpGameWorld(world);
//   world.loadScene(firstSceneIndex());

namespace rc {

class World;

/// Adds the engine systems and registers every scene of the game.
void setUpGameWorld(World& world);
/// The scene a new game starts in.
int firstSceneIndex();

}  // namespace rc
