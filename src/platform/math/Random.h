#pragma once
// The game's random generator, shared by every component; seed it once at start-up.
//
//   rc::Random::seed(options.seed);          // the --seed switch: the same seed, the same game
//   float offset = rc::Random::range(-r, r); // both bounds can come out
//   int index = rc::Random::range(0, count); // 0 .. count - 1
//   if (rc::Random::value() <= 0.3f) ...     // in [0, 1]
//   float pitch = rc::Random::looks().range(0.95f, 1.05f);  // only heard: its own numbers
//
// What only changes what is seen or heard (a sound's pitch and volume, the music's order, the
// scenery and the light, how debris flies, when a pop-up shows) draws from `looks()`, never from
// the game's sequence: a run then plays out the same with or without a window or a sound card, so
// a recording made in the window replays headless to the same end and the other way round.

#include <cstdint>

#include "platform/math/RandomStream.h"

namespace rc {

class Random {
 public:
  /// Restarts both sequences; until the first call they run as if seeded with 0.
  static void seed(uint64_t seed);

  /// A uniform float between `min` and `max`, both included (the bounds may come in either order).
  static float range(float min, float max);

  /// A uniform integer from `min` (included) to `max` (excluded); `min` when `max` <= `min`.
  static int range(int min, int max);

  /// A uniform float in [0, 1], both ends included.
  static float value();

  /// The sequence for what only changes what is seen or heard.
  static RandomStream& looks();
};

}  // namespace rc
