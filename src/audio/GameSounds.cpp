/*
 * Joins the effect and music tables into one recipe list, effects first, each group in table
 * order. An effect renders into a mono buffer; a track is a stereo background recipe whose stream
 * composes the song when it is called.
 */
#include "audio/GameSounds.h"

#include "platform/audio/synth/Composer.h"
#include "audio/GameEffects.h"
#include "audio/GameMusic.h"
#include "platform/audio/synth/SongStream.h"

namespace rc::synth {

std::vector<SoundRecipe> gameSoundRecipes() {
  std::vector<SoundRecipe> recipes;
  for (const EffectDesign& effect : gameEffects()) {
    auto render = effect.render;
    recipes.push_back(
        {.name = effect.name,
         .sampleRate = kEffectRate,
         .seconds = effect.seconds,
         .render = [render](std::span<float> out, const StopToken&) { render(out, kEffectRate); }});
  }
  for (const MusicDesign& track : gameMusic()) {
    // The stream function outlives this loop, so it must point into the table that gameMusic()
    // returns by reference; a copied table would leave the pointer dangling.
    const TrackStyle* style = &track.style;
    recipes.push_back({.name = track.name,
                       .sampleRate = kMusicRate,
                       .channels = 2,
                       .seconds = songSeconds(track.style),
                       .background = true,
                       .stream = [style](std::size_t frames) {
                         return songStreamSteps(composeSong(*style), kMusicRate, frames);
                       }});
  }
  return recipes;
}

}  // namespace rc::synth
