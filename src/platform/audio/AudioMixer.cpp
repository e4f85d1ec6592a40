/*
 * Chooses an output when the mixer is made, then forwards calls to a core shared with its sources.
 * A null output pointer stands for having no device, so a failed open still leaves a working
 * mixer. Voices live in the core: they are created through the mixer and driven afterwards by the
 * sources that hold their ids.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/internal/MixerCore.h"
#include "platform/log/Log.h"

namespace rc {
namespace {

std::unique_ptr<AudioBackend> openOutput(const AudioMixerDef& def) {
  switch (def.output) {
    case AudioOutput::System:
      if (auto output = openSystemBackend()) return output;
      log::warn("Audio: no output device could be opened; the game goes on without sound");
      return nullptr;
    case AudioOutput::Loopback:
      if (auto output = openLoopbackBackend(def.loopbackSampleRate)) return output;
      log::warn("Audio: no loopback device could be opened; the game goes on without sound");
      return nullptr;
    // Chosen silence returns the same null as a failed open, but without a warning.
    case AudioOutput::Null:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

AudioMixer::AudioMixer(const AudioMixerDef& def) : AudioMixer(openOutput(def), def) {}

AudioMixer::AudioMixer(std::unique_ptr<AudioBackend> output, const AudioMixerDef& def)
    : core_(std::make_shared<MixerCore>(std::move(output), def.musicVol, def.sfxVol)) {}

// Gives up only the mixer's share of the core; sources still holding theirs keep it alive.
AudioMixer::~AudioMixer() = default;

std::unique_ptr<AudioSource> AudioMixer::createSource(const AudioSourceDef& def) {
  // Plain new, because the source's constructor is private and make_unique is not its friend.
  return std::unique_ptr<AudioSource>(new AudioSource(core_, core_->addVoice(def)));
}

bool AudioMixer::setFloat(std::string_view name, float db) { return core_->setFloat(name, db); }

void AudioMixer::setGroupVolume(AudioGroup group, float volume) { core_->setGroupVolume(group, volume); }

float AudioMixer::groupVolume(AudioGroup group) const { return core_->groupVolume(group); }

std::optional<float> AudioMixer::getFloat(std::string_view name) const { return core_->getFloat(name); }

void AudioMixer::update(double seconds) { core_->update(seconds); }

bool AudioMixer::render(std::span<float> stereo) { return core_->render(stereo); }

bool AudioMixer::isNullOutput() const { return core_->isNullOutput(); }

const std::deque<PlayRecord>& AudioMixer::played() const { return core_->played(); }

}  // namespace rc
