#pragma once
// The game scene: event hubs, controllers, the track and its holders, the train with its wagons,
// the camera and the canvas, with every listener of the run wired.

#include <cstdint>
#include <string>

namespace rc {

class World;
struct GameAudio;

/// Scene values of the game scene that a tool or a test may change before the scene loads.
struct GameSceneValues {
  /// Every new track piece carries a dummy run; a piece whose coins a full-charge launch reaches
  /// is replaced (at most PathsManager::maxReplacements times).
  bool dummyRuns = false;
  /// The quality level is tuned to the measured frame rate after each load (AutomaticQuality).
  bool automaticQuality = true;
  /// The game runs in a window (the settings offer full screen).
  bool windowed = false;
  /// The leaderboard's run being watched, or run 0 while the player plays: the canvas then names
  /// whose run it is and offers LEAVE over a shield that keeps the player's touches out of it.
  struct Watched {
    std::int64_t run = 0;
    std::string name{};
  } watched{};
};

/// The values the next load of the game scene uses.
GameSceneValues& gameSceneValues();

/// Builds the game scene into `world` (called by the scene manager on every load of GAME); with
/// `audio` the scene has its audio manager and music.
void buildGameScene(World& world, GameAudio* audio = nullptr);

}  // namespace rc
