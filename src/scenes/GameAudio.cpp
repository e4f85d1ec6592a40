#include "scenes/GameAudio.h"

#include "audio/GameSounds.h"

namespace rc {
namespace {

AudioMixerDef mixerDef(AudioOutput output) {
  AudioMixerDef def;
  def.output = output;
  return def;
}

}  // namespace

GameAudio::GameAudio(AudioOutput output) : mixer(mixerDef(output)), sounds(synth::gameSoundRecipes()) {}

}  // namespace rc
