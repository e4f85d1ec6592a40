/*
 * A thin handle on one voice: it keeps just the core and the voice's id, and its setters, getters
 * and playback calls go to the core. No setting is cached here, so the getters report what the
 * core holds.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/internal/MixerCore.h"

namespace rc {

AudioSource::AudioSource(std::shared_ptr<MixerCore> core, int id) : core_(std::move(core)), id_(id) {}

// The core is still held while this body runs, since members are released after it, so the voice
// can be removed even when the mixer is gone.
AudioSource::~AudioSource() { core_->removeVoice(id_); }

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) { core_->setClip(id_, std::move(clip)); }
void AudioSource::setVolume(float volume) { core_->setVolume(id_, volume); }
void AudioSource::setPitch(float pitch) { core_->setPitch(id_, pitch); }
void AudioSource::setLoop(bool loop) { core_->setLoop(id_, loop); }
void AudioSource::setGroup(AudioGroup group) { core_->setGroup(id_, group); }

const std::shared_ptr<const AudioClip>& AudioSource::clip() const { return core_->settings(id_).clip; }
float AudioSource::volume() const { return core_->settings(id_).volume; }
float AudioSource::pitch() const { return core_->settings(id_).pitch; }
bool AudioSource::loop() const { return core_->settings(id_).loop; }
AudioGroup AudioSource::group() const { return core_->settings(id_).group; }

void AudioSource::play() { core_->play(id_); }
void AudioSource::stop() { core_->stop(id_); }
bool AudioSource::isPlaying() const { return core_->isPlaying(id_); }

}  // namespace rc
