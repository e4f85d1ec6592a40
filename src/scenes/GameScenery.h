#pragma once
// GameScenery: dresses the game scene in its theme — the train's models, the sky, the sun, the far
// hills, the clouds and the ground under the first pieces. Logic objects keep their names and
// components; their looks hang on children named "look".
//
//   dressTrain(engine, firstWagon, secondWagon);     // after the train objects exist
//   addSky(world, camera, follow.xOffset);            // camera: the object named "Main Camera"
//   dressStartGround(levelObject);                    // the object named "level_m"
//   addTrackScenery(pieceRoot);                       // in the track piece's extra parts

namespace rc {

class GameObject;
class World;

/// Gives the engine and each wagon a child "look" with its model; the engine's chimney smokes.
void dressTrain(GameObject& engine, GameObject& wagon, GameObject& wagon2);

/// Puts the Camera (sky colour, fog) on `camera`, and creates the sun "Directional Light", the far
/// hills "BG" and the clouds "oblacky". The hills and clouds follow the track as the camera does
/// (whose MoveCamera has `xOffset`), keeping their distance ahead of it.
void addSky(World& world, GameObject& camera, float xOffset);

/// Gives a ground tile `length` long its children "look" (grass) and "scenery" (trees, rocks),
/// built where the tile wakes (GroundLook).
void dressGroundTile(GameObject& tile, float length);

/// Adds the child "scenery" with TrackScenery to a track piece's root, along its engine path
/// "Path". For trackPieceTemplate's extra parts.
void addTrackScenery(GameObject& pieceRoot);

/// The ground under the pieces laid before the first ground tile (x from −2.5 to 2.5).
void dressStartGround(GameObject& levelObject);

}  // namespace rc
