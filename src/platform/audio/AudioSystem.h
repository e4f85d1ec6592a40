#pragma once
// Drives the audio once a frame from the World: the mixer's clock (voices whose clips were made
// late start, a lost device is noticed) and the sound set's news from its worker.
//
//   rc::AudioMixer mixer;                           // owned by the application
//   rc::SoundSet sounds(gameRecipes);               // the game's SoundRecipes
//   world.addSystem(std::make_unique<rc::AudioSystem>(mixer, &sounds));
//
// The mixer and the sound set must outlive the World (the system keeps references to them).

#include "platform/core/WorldSystem.h"

namespace rc {

class AudioMixer;
class SoundSet;

class AudioSystem final : public WorldSystem {
 public:
  /// `sounds` may be null (tests with clips of their own).
  AudioSystem(AudioMixer& mixer, SoundSet* sounds) : mixer_(mixer), sounds_(sounds) {}

  /// Moves the mixer on by the frame's game time and reports the worker's failures.
  void onFrameEnd(World& world) override;

 private:
  AudioMixer& mixer_;
  SoundSet* sounds_;
};

}  // namespace rc
