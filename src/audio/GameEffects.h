#pragma once
// The game's sound effects, each designed for the moment it is played (see docs/sounds.md):
// a name, a length and the function that renders it into a mono buffer.
//
//   for (const synth::EffectDesign& effect : synth::gameEffects()) {
//     std::vector<float> out(static_cast<std::size_t>(effect.seconds * rate));
//     effect.render(out, rate);
//   }

#include <span>

namespace rc::synth {

struct EffectDesign {
  const char* name;
  double seconds;
  void (*render)(std::span<float> out, float rate);
};

/// Every effect the game plays by name, in a fixed order.
std::span<const EffectDesign> gameEffects();

}  // namespace rc::synth
