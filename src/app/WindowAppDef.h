#pragma once
// The settings of one window game, as the command line gives them.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Fonts.h"

namespace rc {

class ReplayFile;

struct WindowAppDef {
  /// Seed of the game's random generator.
  std::uint64_t seed = 1;
  /// Quality level 0 ("Low") to 5 ("Maximum"); -1 takes the level the player saved.
  int quality = -1;
  /// A computed player presses and releases, and starts a new run after every game over.
  bool autoplay = false;
  /// With autoplay: spend the coins in the lootbox after each game over.
  bool lootbox = false;
  /// With autoplay: close once a run reaches this level (0: never).
  int levels = 0;
  /// With autoplay: every Nth launch goes off with no charge (0: none).
  int missEvery = 0;
  /// Close after this many frames (0: when the window is closed).
  long frames = 0;
  /// Pointer events to play back, by physics step (a --record file); none when null.
  std::shared_ptr<ReplayFile> replay{};
  /// The service's run that `replay` holds (--watch): the game shows whose run it is, and LEAVE
  /// closes the window (0: none).
  std::int64_t watchedRun = 0;
  /// Writes every pointer down and up with its physics step here as the game closes ("": none).
  std::string recordFile{};
  /// Saves a PNG of the frame at game time `screenshotAt` (seconds) here, then closes ("": none).
  std::string screenshotFile{};
  double screenshotAt = 0;
  /// The UI's fonts (a missing file falls back with a warning).
  FontsDef fonts{};
  /// Writes one line per frame (its main-thread CPU time, the interval since the frame before, the
  /// points of still scenery merged) here as the game closes ("": none).
  std::string frameLogFile{};
  /// A development aid: every frame takes this many milliseconds longer, as on a slow machine.
  int slowFramesMs = 0;
  /// Plays the game's sound on the system's device; false keeps it silent.
  bool sound = true;
  /// The house ads; false turns them off (no offers, no continue, no interstitials).
  bool ads = true;
  /// When the process started, for the time to the first frame.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

}  // namespace rc
