#include "scenes/TrackSetup.h"

#include <utility>

#include "game/track/GameDifficultyController.h"
#include "game/track/PathsManager.h"
#include "platform/core/World.h"
#include "scenes/TrackTemplates.h"

namespace rc {

TrackObjects addTrack(World& world, const std::function<void(GameDifficultyController&)>& sceneValues,
                      Template trackPiece) {
  TrackObjects track;
  track.pathsHolder = &world.createObject("Paths");
  track.groundHolder = &world.createObject("Ground");

  // Each component is added to an inactive object and configured, then the object is activated, so
  // it wakes with its scene values (at once, or after the scene build when inside one).
  GameObject& difficultyObject = world.createObject("GameDifficultyController");
  difficultyObject.setActive(false);
  track.difficulty = &difficultyObject.addComponent<GameDifficultyController>();
  if (sceneValues) sceneValues(*track.difficulty);
  difficultyObject.setActive(true);

  GameObject& pathsObject = world.createObject("PathsManager");
  pathsObject.setActive(false);
  track.paths = &pathsObject.addComponent<PathsManager>();
  track.paths->pathsHolder = track.pathsHolder->handle();
  track.paths->path = trackPiece.isValid() ? std::move(trackPiece) : trackPieceTemplate(waypointTemplate());
  pathsObject.setActive(true);
  return track;
}

}  // namespace rc
