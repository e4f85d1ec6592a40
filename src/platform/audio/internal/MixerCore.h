#pragma once
// The state shared by an AudioMixer and its sources: every voice's settings, the two group
// levels, the play record and the output. Sources keep it alive, so a source that outlives its
// mixer stays safe (it just plays into the same output).
//
//   auto core = std::make_shared<rc::MixerCore>(std::make_unique<rc::NullBackend>(), 0.0f, 0.0f);  // dB
//   int id = core->addVoice(sourceDef);
//   core->play(id);
//   core->update(1.0 / 60);
//
// Not a public header of rc_audio: game code uses AudioMixer and AudioSource.

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PlayRecord.h"

namespace rc {

class MixerCore {
 public:
  /// The oldest play records are dropped beyond this many.
  static constexpr std::size_t kPlayRecordLimit = 4096;

  MixerCore(std::unique_ptr<AudioBackend> output, float musicVol, float sfxVol);

  int addVoice(const AudioSourceDef& def);
  void removeVoice(int id);

  const AudioSourceDef& settings(int id) const { return voices_[id].settings; }
  void setClip(int id, std::shared_ptr<const AudioClip> clip);
  void setVolume(int id, float volume);
  void setPitch(int id, float pitch);
  void setLoop(int id, bool loop);
  void setGroup(int id, AudioGroup group);
  void play(int id);
  void stop(int id);
  bool isPlaying(int id) const;

  bool setFloat(std::string_view name, float db);
  std::optional<float> getFloat(std::string_view name) const;
  void setGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const;

  void update(double seconds);
  bool render(std::span<float> stereo);
  bool isNullOutput() const { return nullOutput_; }
  const std::deque<PlayRecord>& played() const { return played_; }

 private:
  struct Voice {
    AudioSourceDef settings{};
    bool inUse = false;
    bool clipLoaded = false;               // the output has the clip's samples
    std::optional<double> pendingSince{};  // asked to play before its clip was ready
  };

  static std::optional<AudioGroup> groupOf(std::string_view parameter);
  float gainOf(const Voice& voice) const;
  void applyGain(int id);
  void applyGroupGain(AudioGroup group);
  void loadClip(int id);
  void startPending(int id);
  void configure(int id);
  void record(const Voice& voice);
  void dropToNullOutput();

  std::unique_ptr<AudioBackend> output_;
  bool nullOutput_;
  std::vector<Voice> voices_;
  std::array<float, 2> groupDb_;
  std::array<float, 2> groupVolume_{1.0f, 1.0f};
  std::deque<PlayRecord> played_;
  double now_ = 0;
};

}  // namespace rc
