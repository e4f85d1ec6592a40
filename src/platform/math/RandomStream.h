#pragma once
// RandomStream: one sequence of random numbers, the same for a seed with any standard library.
//
//   RandomStream stream(7);
//   float offset = stream.range(-r, r);   // both bounds can come out
//   int index = stream.range(0, count);   // 0 .. count - 1
//   if (stream.value() <= 0.3f) ...       // in [0, 1]
//
// A 64-bit Mersenne Twister, whose output the C++ standard fixes bit for bit; the mapping to
// floats and integers is our own.

#include <cstdint>
#include <random>

namespace rc {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) : engine_(seed) {}

  /// Restarts the sequence.
  void seed(uint64_t seed) { engine_.seed(seed); }
  /// A uniform float between `min` and `max`, both included (the bounds may come in either order).
  float range(float min, float max);
  /// A uniform integer from `min` (included) to `max` (excluded); `min` when `max` <= `min`.
  int range(int min, int max);
  /// A uniform float in [0, 1], both ends included.
  float value();

 private:
  std::mt19937_64 engine_;
};

}  // namespace rc
