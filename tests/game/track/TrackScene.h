#pragma once
// A small game scene with only the track in it, and the game controller's side of a level written out
// the way the game does it: level + 1, increaseDifficulty, a new piece, ground when needed, the holders
// trimmed to four, one frame of 0.02 s.

#include <functional>
#include <string>
#include <vector>

#include "game/track/GameDifficultyController.h"
#include "game/track/PathsManager.h"
#include "game/track/WaypointsOrganizer.h"
#include "game/track/getPaths.h"
#include "platform/core/World.h"
#include "scenes/TrackSetup.h"
#include "scenes/TrackTemplates.h"

namespace rc::test {

class TrackScene {
 public:
  explicit TrackScene(std::function<void(GameDifficultyController&)> sceneValues = {},
                      unsigned long long seed = 1)
      : world_({.seed = seed}) {
    world_.registerScene(1, "GAME", [this, sceneValues](World& world) {
      track_ = addTrack(world, [this, sceneValues](GameDifficultyController& d) {
        d.levelSource = [this] { return level; };
        if (sceneValues) sceneValues(d);
      });
    });
    world_.loadScene(1);
  }

  World& world() { return world_; }
  PathsManager& paths() { return *PathsManager::inst(); }
  GameDifficultyController& difficulty() { return *GameDifficultyController::inst(); }
  GameObject& pathsHolder() { return *track_.pathsHolder; }
  GameObject& groundHolder() { return *track_.groundHolder; }

  /// The train's two pieces at its start and the game controller's first ground tile.
  void startGame() {
    paths().generateNextPath(false);
    paths().generateNextPath(true);
    instantiate(groundTileTemplate(), Vec3(paths().GroundDistance() - 2.5f, 0, 0), kIdentityRotation,
                &groundHolder());
  }

  /// One level as the game controller makes it.
  void nextLevel() {
    ++level;
    difficulty().increaseDifficulty();
    paths().generateNextPath(true);
    paths().GenerateNextGround(groundTileTemplate(), &groundHolder());
    trimToFour(groundHolder());
    trimToFour(pathsHolder());
    world_.advance(0.02);
  }

  /// The newest piece's waypoint builder.
  WaypointsOrganizer& newestOrganizer() {
    GameObject& piece = *pathsHolder().children().back();
    return *piece.getComponent<getPaths>()->Waypoints->getComponent<WaypointsOrganizer>();
  }

  int level = 0;

 private:
  static void trimToFour(GameObject& holder) {
    if (holder.children().size() > 4) destroy(*holder.children().front());
  }

  World world_;
  TrackObjects track_;
};

inline std::vector<std::string> namesOf(const WaypointList& list) {
  std::vector<std::string> names;
  for (const auto& w : list) names.push_back(w ? w->name() : "<freed>");
  return names;
}

}  // namespace rc::test
