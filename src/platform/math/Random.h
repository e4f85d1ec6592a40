#pragma once
// The game's one random generator, shared by every component; seed it once at start-up.
//
//   rc::Random::seed(options.seed);          // the --seed switch: the same seed, the same game
//   float offset = rc::Random::range(-r, r); // both bounds can come out
//   int index = rc::Random::range(0, count); // 0 .. count - 1
//   if (rc::Random::value() <= 0.3f) ...     // in [0, 1]
//
// A 64-bit Mersenne Twister, whose output the C++ standard fixes bit for bit; the mapping to floats
// and integers is our own so a seed gives the same numbers with any standard library.

#include <cstdint>

namespace rc {

class Random {
 public:
  /// Restarts the sequence; until the first call the generator runs as if seeded with 0.
  static void seed(uint64_t seed);

  /// A uniform float between `min` and `max`, both included (the bounds may come in either order).
  static float range(float min, float max);

  /// A uniform integer from `min` (included) to `max` (excluded); `min` when `max` <= `min`.
  static int range(int min, int max);

  /// A uniform float in [0, 1], both ends included.
  static float value();
};

}  // namespace rc
