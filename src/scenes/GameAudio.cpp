#include "scenes/GameAudio.h"

#include "audio/GameSounds.h"

namespace rc {
namespace {

AudioMixerDef mixerDef(AudioOutput output) {
  AudioMixerDef def;
  def.output = output;
  return def;
}

// Asked for the system's device and given none, nothing would hear the sounds: they are not made.
// Otherwise the playlist asks for the tracks it is about to play.
SoundMaking making(AudioOutput output, const AudioMixer& mixer) {
  return output == AudioOutput::System && mixer.isNullOutput() ? SoundMaking::None : SoundMaking::OnRequest;
}

}  // namespace

GameAudio::GameAudio(AudioOutput output)
    : mixer(mixerDef(output)), sounds(synth::gameSoundRecipes(), making(output, mixer)) {}

}  // namespace rc
