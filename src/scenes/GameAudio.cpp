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

// Asked for the system's device and given none, nothing would hear the sounds: they are not made.
GameAudio::GameAudio(AudioOutput output)
    : mixer(mixerDef(output)),
      sounds(synth::gameSoundRecipes(), output != AudioOutput::System || !mixer.isNullOutput()) {}

}  // namespace rc
