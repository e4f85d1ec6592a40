#pragma once
// The audio output and its mixer: two groups (music, effects) whose levels are the exposed
// parameters "musicVol" and "sfxVol" in decibels (0 full, -80 silent), and the sources that
// play into them.
//
//   rc::AudioMixer mixer({.output = rc::AudioOutput::System});   // null output without a sound card
//   auto music = mixer.createSource({.name = "music_1", .clip = clip, .group = rc::AudioGroup::Music});
//   music->play();
//   mixer.setFloat("musicVol", -80);       // mute the music group
//   mixer.update(frameSeconds);            // once a frame
//
// Without an output device (CI, a headless run) or after the device is lost, the mixer warns
// once and goes on with the null output: everything works, nothing is heard. Every output keeps
// the record of what was played (`played`). The loopback output renders the mix into memory.

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/audio/PlayRecord.h"

namespace rc {

class AudioBackend;
class MixerCore;

/// Where the mix goes.
enum class AudioOutput {
  System,    ///< the system's default device; the null output (with a warning) when there is none
  Null,      ///< nowhere: voices run on the clock fed to `update`
  Loopback,  ///< into memory through `render` (OpenAL Soft's loopback device)
};

/// How the mixer is made; no reference to it is kept.
struct AudioMixerDef {
  AudioOutput output = AudioOutput::System;
  int loopbackSampleRate = 44100;  ///< frames per second of `render`
  float musicVol = 0;              ///< the music group's own level, dB
  float sfxVol = 0;                ///< the effects group's own level, dB
};

class AudioMixer {
 public:
  explicit AudioMixer(const AudioMixerDef& def = {});
  /// A mixer on an output made elsewhere (a null `output` means the null output); the def's
  /// output field is ignored.
  AudioMixer(std::unique_ptr<AudioBackend> output, const AudioMixerDef& def);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// Makes a voice; it plays into this mixer's output even if it outlives the mixer.
  std::unique_ptr<AudioSource> createSource(const AudioSourceDef& def);

  /// Sets an exposed parameter ("musicVol" or "sfxVol") in dB, clamped to -80 to +20; an
  /// unknown name is refused with a warning (false).
  bool setFloat(std::string_view name, float db);
  /// The parameter's value in dB; nothing for an unknown name.
  std::optional<float> getFloat(std::string_view name) const;
  /// The listener's volume of a group, 0 (silent) to 1 (as the level gives), applied on top of
  /// the group's level; clamped, a NaN counts as 0. Both groups start at 1.
  void setGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const;

  /// Once a frame: moves the clock on by `seconds`, starts voices whose clips became ready,
  /// and notices a lost device.
  void update(double seconds);
  /// Loopback output: renders the next `stereo.size() / 2` frames (interleaved floats) and
  /// returns true. Any other output writes silence and returns false.
  bool render(std::span<float> stereo);

  /// True when nothing can be heard (null output chosen, no device, or the device was lost).
  bool isNullOutput() const;
  /// What was played, oldest first (the latest few thousand plays).
  const std::deque<PlayRecord>& played() const;

 private:
  std::shared_ptr<MixerCore> core_;
};

}  // namespace rc
