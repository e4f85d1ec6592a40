#pragma once
// Sound: one named sound of the audio manager, a plain record filled in the scene.
//
//   manager.sounds.push_back({.name = "coin_1", .clip = soundSet.clip("coin_1")});
//   manager.sounds.push_back({.name = "music_1", .clip = soundSet.clip("music_1"), .volume = 0.5f,
//                             .mixerGroup = AudioGroup::Music});
//
// Game code never touches the record's voice: it asks AudioManager to play a sound by name.

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSource.h"

namespace rc {

struct Sound {
  /// The name game code asks for; compared exactly, case-sensitive.
  std::string name{};
  /// The sound data.
  std::shared_ptr<const AudioClip> clip{};
  /// Base volume, 0 to 1.
  float volume = 0.75f;
  /// Relative spread of the volume at each play.
  float volumeVariance = 0.1f;
  /// Base pitch (playback speed factor).
  float pitch = 1.0f;
  /// Relative spread of the pitch at each play.
  float pitchVariance = 0.1f;
  /// The sound repeats until stopped.
  bool loop = false;
  /// The mixer group (music or effects) the sound is routed to.
  AudioGroup mixerGroup = AudioGroup::Sfx;
  /// The one playback voice of this sound; made by the audio manager when it is created.
  std::shared_ptr<AudioSource> source{};
};

}  // namespace rc
