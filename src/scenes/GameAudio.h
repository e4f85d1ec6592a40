#pragma once
// GameAudio: the game's audio device and its synthesised sounds, owned by the application for
// the whole run (the audio manager of every scene plays through them).
//
//   GameAudio audio(AudioOutput::System);   // a null output when there is no sound card
//   setUpGameWorld(world, &audio);

#include "platform/audio/AudioMixer.h"
#include "platform/audio/synth/SoundSet.h"

namespace rc {

struct GameAudio {
  /// Opens `output` and starts making the game's sounds (the music on a worker thread,
  /// a track when the playlist asks for it).
  explicit GameAudio(AudioOutput output);

  AudioMixer mixer;
  SoundSet sounds;
};

}  // namespace rc
