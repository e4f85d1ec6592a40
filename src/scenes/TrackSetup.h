#pragma once
// The track part of the game scene: the difficulty controller, the paths manager and the holders of
// track pieces and ground tiles, configured with the scene's values.
//
//   world.registerScene(sceneIndex(SceneIndexes::GAME), "GAME", [](World& world) {
//     TrackObjects track = addTrack(world, [](GameDifficultyController& d) {
//       d.pathLength = 2.5f;                                  // scene values (defaults shown)
//       d.levelSource = [] { return GameController::inst()->Level(); };
//     });
//     ...the game controller takes track.pathsHolder and track.groundHolder as its holders...
//   });
//
// Call it inside a scene build or outside one: either way every value is in place before the
// components wake, the controller wakes before the manager (which reads pathLength then), and both
// before anything created after this call. Listeners of the manager's CantFinishPath are the caller's.

#include <functional>

#include "platform/core/Template.h"

namespace rc {

class GameDifficultyController;
class GameObject;
class PathsManager;
class World;

/// What addTrack created; valid for the scene build (hold handles beyond it).
struct TrackObjects {
  GameDifficultyController* difficulty = nullptr;
  PathsManager* paths = nullptr;
  /// "Paths": parent of every track piece (at the world origin).
  GameObject* pathsHolder = nullptr;
  /// "Ground": parent of every ground tile (at the world origin).
  GameObject* groundHolder = nullptr;
};

/// Creates "GameDifficultyController" (its values set by `sceneValues`), "PathsManager" with the
/// track-piece template `trackPiece` (trackPieceTemplate(waypointTemplate()) when empty), "Paths" and
/// "Ground".
TrackObjects addTrack(World& world, const std::function<void(GameDifficultyController&)>& sceneValues = {},
                      Template trackPiece = {});

}  // namespace rc
