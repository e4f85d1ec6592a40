/*
 * Adds a room to a mono send. On each side four combs run in parallel on the same input, and their
 * sum passes through two all-passes in series. Every delay line is a ring whose current slot holds
 * the oldest sample, read before it is overwritten, so a line's length is its delay. Only the wet
 * signal comes out, beginning after the shortest comb.
 */
#include "platform/audio/synth/Reverb.h"

#include <algorithm>

namespace rc::synth {
namespace {

// Delay lengths in samples at 44.1 kHz (mutually prime-ish so the echoes do not line up).
constexpr int kCombLengths[] = {1116, 1277, 1422, 1557};
constexpr int kPassLengths[] = {556, 341};
constexpr int kStereoSpread = 23;

// At least one sample, since step indexes the line without checking for an empty one; 1116 at
// 32000 Hz becomes 809.
std::size_t scaled(int length, float rate) {
  return static_cast<std::size_t>(std::max(1.0f, static_cast<float>(length) * rate / 44100.0f));
}

}  // namespace

Reverb::Reverb(float rate, const ReverbShape& shape)
    : feedback_(std::clamp(shape.size, 0.0f, 0.95f)), damping_(std::clamp(shape.damping, 0.0f, 1.0f)) {
  for (int side = 0; side < 2; ++side) {
    for (int length : kCombLengths) {
      combs_[side].push_back({std::vector<float>(scaled(length + side * kStereoSpread, rate))});
    }
    for (int length : kPassLengths) {
      passes_[side].push_back({std::vector<float>(scaled(length + side * kStereoSpread, rate))});
    }
  }
}

float Reverb::step(Comb& comb, float input, float feedback, float damping) {
  float out = comb.line[comb.at];
  // A one-pole low-pass inside the loop: with damping above 0 the highs lose more on each trip
  // round, so the tail darkens as it fades.
  comb.store = out * (1.0f - damping) + comb.store * damping;
  comb.line[comb.at] = input + comb.store * feedback;
  if (++comb.at == comb.line.size()) comb.at = 0;
  return out;
}

float Reverb::step(AllPass& pass, float input) {
  float delayed = pass.line[pass.at];
  pass.line[pass.at] = input + delayed * 0.5f;
  if (++pass.at == pass.line.size()) pass.at = 0;
  return delayed - input;
}

std::pair<float, float> Reverb::process(float input) {
  float out[2];
  for (int side = 0; side < 2; ++side) {
    float sum = 0;
    for (Comb& comb : combs_[side]) sum += step(comb, input, feedback_, damping_);
    for (AllPass& pass : passes_[side]) sum = step(pass, sum);
    out[side] = sum * 0.25f;
  }
  return {out[0], out[1]};
}

}  // namespace rc::synth
