#pragma once
// The recipes of every sound the game plays: the thirteen effects (made at once; together they
// take a few milliseconds) and the four background tracks (their peak found on the worker thread,
// their samples streamed as they play).
//
//   rc::SoundSet sounds(rc::synth::gameSoundRecipes());

#include <vector>

#include "platform/audio/synth/SoundRecipe.h"

namespace rc::synth {

/// Sample rate of the effects (mono).
inline constexpr int kEffectRate = 32000;

std::vector<SoundRecipe> gameSoundRecipes();

}  // namespace rc::synth
