#pragma once
// A small, seeded random source for the synthesiser: white noise and the composer's choices.
// It is separate from the game's seeded generator so the sounds never depend on `--seed`.
//
//   synth::Noise noise(7);
//   float hiss = noise.white();        // in [-1, 1)
//   if (noise.chance(0.3f)) { ... }

#include <cstdint>

namespace rc::synth {

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
    if (state_ == 0) state_ = 1;
  }

  /// The next raw 32-bit value (xorshift32).
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  /// Uniform in [0, 1).
  float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
  /// Uniform in [-1, 1).
  float white() { return unit() * 2.0f - 1.0f; }
  /// Uniform in [low, high).
  float range(float low, float high) { return low + (high - low) * unit(); }
  /// Uniform integer in [0, count).
  int below(int count) { return static_cast<int>(unit() * static_cast<float>(count)); }
  /// True with the given probability.
  bool chance(float probability) { return unit() < probability; }

 private:
  std::uint32_t state_;
};

}  // namespace rc::synth
