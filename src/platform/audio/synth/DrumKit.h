#pragma once
// Light synthesised drums: each hit is made from a swept sine and filtered noise.
//
//   std::vector<float> hit;
//   synth::renderDrum(synth::Drum::Kick, 0.9f, 32000, 7, hit);

#include <cstdint>
#include <vector>

namespace rc::synth {

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Clap, Shaker, Rim };

/// Where a drum sits in the stereo field (-1 left, +1 right).
float drumPan(Drum drum);

/// Replaces `out` with one hit of `drum` at loudness `velocity` (0 to 1).
void renderDrum(Drum drum, float velocity, float rate, std::uint32_t seed, std::vector<float>& out);

}  // namespace rc::synth
