/*
 * Simulates playback by arithmetic: start places a voice, and advance moves it by elapsed time
 * times pitch until a voice that does not loop reaches its length. Voices sit in a vector indexed
 * by id, so addVoice comes before other calls for an id. The length is read in setClip, so a clip
 * not Ready then counts as silent.
 */
#include "platform/audio/NullBackend.h"

#include <cstddef>

#include "platform/audio/AudioClip.h"

namespace rc {

void NullBackend::addVoice(int id) {
  if (static_cast<std::size_t>(id) >= voices_.size()) voices_.resize(id + 1);
  voices_[id] = Voice{};
}

void NullBackend::removeVoice(int id) { voices_[id] = Voice{}; }

void NullBackend::setClip(int id, const std::shared_ptr<const AudioClip>& clip) {
  Voice& voice = voices_[id];
  voice.playing = false;
  voice.length = clip && clip->state() == ClipState::Ready ? clip->length() : 0.0;
}

void NullBackend::setLoop(int id, bool loop) { voices_[id].loop = loop; }

void NullBackend::setPitch(int id, float pitch) { voices_[id].pitch = pitch; }

void NullBackend::start(int id, double offset) {
  Voice& voice = voices_[id];
  voice.position = offset;
  voice.playing = voice.length > 0;
}

void NullBackend::stop(int id) { voices_[id].playing = false; }

bool NullBackend::isPlaying(int id) const { return voices_[id].playing; }

void NullBackend::advance(double seconds) {
  for (Voice& voice : voices_) {
    if (!voice.playing) continue;
    voice.position += seconds * voice.pitch;
    // At pitch 2, a 0.3 s clip ends after 0.15 s.
    if (!voice.loop && voice.position >= voice.length) voice.playing = false;
  }
}

}  // namespace rc
