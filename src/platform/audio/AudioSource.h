#pragma once
// One playback voice: a clip with its volume, pitch, loop flag and output group. Playing a
// voice that is still playing restarts it from the beginning; different voices play together.
//
//   std::unique_ptr<rc::AudioSource> coin = mixer.createSource(
//       {.name = "coin_1", .clip = sounds.clip("coin_1"), .volume = 0.75f});
//   coin->setPitch(1.03f);
//   coin->play();              // recorded in mixer.played()
//   bool busy = coin->isPlaying();
//
// Sources belong to the main thread. A source keeps its mixer's output alive.

#include <memory>
#include <string>

#include "platform/audio/AudioGroup.h"

namespace rc {

class AudioClip;
class MixerCore;

/// How a source is made; no reference to it is kept.
struct AudioSourceDef {
  std::string name{};                       ///< shown in the play record
  std::shared_ptr<const AudioClip> clip{};  ///< none: the source plays nothing
  float volume = 1;                         ///< linear, 0 to 1
  float pitch = 1;                          ///< playback speed factor, above 0
  bool loop = false;                        ///< repeat until stopped
  AudioGroup group = AudioGroup::Sfx;       ///< the mixer group it is routed to
};

class AudioSource {
 public:
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  /// Replaces the clip (stopping the voice).
  void setClip(std::shared_ptr<const AudioClip> clip);
  /// Linear volume, clamped to 0 to 1; takes effect at once, also while playing.
  void setVolume(float volume);
  /// Playback speed factor (1 = as recorded, 2 = an octave up); takes effect at once.
  void setPitch(float pitch);
  void setLoop(bool loop);
  void setGroup(AudioGroup group);

  const std::shared_ptr<const AudioClip>& clip() const;
  float volume() const;
  float pitch() const;
  bool loop() const;
  AudioGroup group() const;

  /// Starts the clip from its beginning (restarting it if it plays). A clip still being made
  /// starts when it is ready, at the point it would have reached; a failed clip is silent.
  void play();
  void stop();
  /// True from `play` until the clip ends or `stop` (also while waiting for its clip).
  bool isPlaying() const;

 private:
  friend class AudioMixer;
  AudioSource(std::shared_ptr<MixerCore> core, int id);

  std::shared_ptr<MixerCore> core_;
  int id_;
};

}  // namespace rc
