#pragma once
// The coins' part of the game scene: the coin manager with its holder and templates, the train's
// contact handling, and the rails and sleepers of every track piece.
//
//   CoinManager& coins = addCoinManager(world, game, gameEvents, *track.difficulty);  // after the track
//   equipTrainForContacts(engine);                                     // the object named "Train"
//   paths.path = trackPieceTemplate(waypointTemplate(), addRailsAndSleepers);
//   world.addSystem(std::make_unique<PhysicsWorld>());                 // contacts need physics
//
// Every value here is scene data of the game: the big-coin values, the segment spacings, pauses
// and the train's collider.

#include "platform/core/Template.h"

namespace rc {

class CoinManager;
class GameController;
class GameDifficultyController;
class GameEvents;
class GameObject;
class World;

/// Creates "CoinManager" and its holder "hol", with the coin, big coin and barricade templates,
/// the big-coin values, and its references to `game`, `events` and `difficulty`.
CoinManager& addCoinManager(World& world, GameController& game, GameEvents& events,
                            GameDifficultyController& difficulty);

/// Gives the engine a kinematic body, a box collider the size of the engine and TrainCollisions
/// with the crash debris.
void equipTrainForContacts(GameObject& engine);

/// Adds an unseen dummy run "dummyTrain" at the start of a track piece: the engine's box, a
/// kinematic body, DummyTrain and DummyTrainCollisions. For trackPieceTemplate's extra parts.
void addDummyRun(GameObject& pieceRoot);

/// Adds the sleeper generator "prazce" and the rail generator "koleje" to a track piece's root;
/// both lay along the piece's engine path "Path". For trackPieceTemplate's extra parts.
void addRailsAndSleepers(GameObject& pieceRoot);

/// The sleeper of the active theme (on its bed of ballast), as laid on every track piece.
Template themedSleeperTemplate();

}  // namespace rc
