#pragma once
// GameScenery: dresses the game scene in the active theme — the train's models, the sky, the sun,
// the far scenery, the clouds and the ground. Logic objects keep their names and components; their
// looks hang on children named "look", which take the theme's parts before their first frame
// (setSkin), so the theme chosen when the scene loads is the one the whole run wears.
//
//   dressTrain(engine, firstWagon, secondWagon);     // after the train objects exist
//   addSky(world, camera, follow.xOffset);            // camera: the object named "Main Camera"
//   dressStartGround(levelObject);                    // the object named "level_m"

namespace rc {

class GameObject;
class World;

/// Gives the engine and each wagon a child "look" that takes the theme's locomotive and wagons.
void dressTrain(GameObject& engine, GameObject& wagon, GameObject& wagon2);

/// Puts the Camera on `camera` with the theme's sky, and creates the sun "Directional Light" in the
/// theme's light and "BG", which takes the theme's far scenery and clouds ("oblacky") and follows
/// the track as the camera does (whose MoveCamera has `xOffset`), keeping its distance.
void addSky(World& world, GameObject& camera, float xOffset);

/// Gives a ground tile its child "ground" that takes the theme's ground piece (terrain, ponds,
/// scenery) where the tile is laid.
void dressGroundTile(GameObject& tile);

/// The ground under the pieces laid before the first ground tile (x from −2.5 to 2.5), the ground a
/// game starts on.
void dressStartGround(GameObject& levelObject);

}  // namespace rc
