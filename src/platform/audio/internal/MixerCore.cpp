/*
 * Stands between the sources and an output: each voice's settings are kept here and pushed to the
 * output, so a lost output can be replaced and set up again from them. A voice id is an index into
 * voices_, and the output uses the same id. Playing a voice either starts it at once or, while its
 * clip is pending, notes the time; the frame update moves the clock on and starts such voices when
 * their clips are ready. A voice's gain is its volume times its group's volume times the gain of
 * the group's decibels.
 */
#include "platform/audio/internal/MixerCore.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullBackend.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"

namespace rc {
namespace {

constexpr float kSilentDb = -80.0f;
constexpr float kLoudestDb = 20.0f;
constexpr float kLowestPitch = 0.01f;

// Decibels of attenuation to a linear gain; -80 dB and below is silence.
float gainOfDb(float db) { return db <= kSilentDb ? 0.0f : std::pow(10.0f, db / 20.0f); }

// The order must match the constructor's groupDb_{musicVol, sfxVol}.
int groupIndex(AudioGroup group) { return group == AudioGroup::Music ? 0 : 1; }

}  // namespace

MixerCore::MixerCore(std::unique_ptr<AudioBackend> output, float musicVol, float sfxVol)
    : output_(std::move(output)), nullOutput_(false), groupDb_{musicVol, sfxVol} {
  // Without an output the null one takes its place, so the other methods can use output_
  // unchecked.
  if (!output_) {
    output_ = std::make_unique<NullBackend>();
    nullOutput_ = true;
  }
}

int MixerCore::addVoice(const AudioSourceDef& def) {
  // The first freed slot is used again before the list grows, and voices in use are never moved,
  // so their ids stay valid.
  auto unused = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.inUse; });
  int id = static_cast<int>(unused - voices_.begin());
  if (unused == voices_.end()) voices_.emplace_back();
  voices_[id] = Voice{.settings = def, .inUse = true};
  Voice& voice = voices_[id];
  voice.settings.volume = std::clamp(def.volume, 0.0f, 1.0f);
  voice.settings.pitch = std::max(def.pitch, kLowestPitch);
  output_->addVoice(id);
  configure(id);
  return id;
}

void MixerCore::removeVoice(int id) {
  output_->removeVoice(id);
  voices_[id] = Voice{};
}

void MixerCore::setClip(int id, std::shared_ptr<const AudioClip> clip) {
  Voice& voice = voices_[id];
  voice.settings.clip = std::move(clip);
  voice.clipLoaded = false;
  voice.pendingSince.reset();
  // This only takes the old clip off the output. The new one is handed over by loadClip at the
  // first start, when it is no longer pending.
  output_->setClip(id, nullptr);
}

void MixerCore::setVolume(int id, float volume) {
  voices_[id].settings.volume = std::clamp(volume, 0.0f, 1.0f);
  applyGain(id);
}

void MixerCore::setPitch(int id, float pitch) {
  assert(pitch > 0);
  voices_[id].settings.pitch = std::max(pitch, kLowestPitch);
  output_->setPitch(id, voices_[id].settings.pitch);
}

void MixerCore::setLoop(int id, bool loop) {
  voices_[id].settings.loop = loop;
  output_->setLoop(id, loop);
}

void MixerCore::setGroup(int id, AudioGroup group) {
  voices_[id].settings.group = group;
  applyGain(id);
}

void MixerCore::play(int id) {
  Voice& voice = voices_[id];
  // Recorded before the clip is looked at, so a play without a clip, or with one still pending, is
  // in the record too.
  record(voice);
  const auto& clip = voice.settings.clip;
  if (!clip) return;
  if (clip->state() == ClipState::Pending) {
    // Asking again while the clip is pending moves the start time to now, so the latest request
    // counts.
    voice.pendingSince = now_;
    return;
  }
  // The clip may have become ready since the last update; without this reset the next update would
  // start the voice a second time.
  voice.pendingSince.reset();
  loadClip(id);
  output_->start(id, 0.0);
}

void MixerCore::stop(int id) {
  voices_[id].pendingSince.reset();
  output_->stop(id);
}

bool MixerCore::isPlaying(int id) const {
  // A voice waiting for its clip counts as playing, so callers don't take the wait for the end of
  // the sound.
  return voices_[id].pendingSince.has_value() || output_->isPlaying(id);
}

std::optional<AudioGroup> MixerCore::groupOf(std::string_view parameter) {
  if (parameter == "musicVol") return AudioGroup::Music;
  if (parameter == "sfxVol") return AudioGroup::Sfx;
  return std::nullopt;
}

bool MixerCore::setFloat(std::string_view name, float db) {
  auto group = groupOf(name);
  if (!group) {
    log::warn("Audio: the mixer has no parameter {}", name);
    return false;
  }
  groupDb_[groupIndex(*group)] = std::clamp(db, kSilentDb, kLoudestDb);
  applyGroupGain(*group);
  return true;
}

void MixerCore::setGroupVolume(AudioGroup group, float volume) {
  groupVolume_[groupIndex(group)] = shareOrZero(volume);
  applyGroupGain(group);
}

float MixerCore::groupVolume(AudioGroup group) const { return groupVolume_[groupIndex(group)]; }

void MixerCore::applyGroupGain(AudioGroup group) {
  for (int id = 0; id < static_cast<int>(voices_.size()); ++id) {
    if (voices_[id].inUse && voices_[id].settings.group == group) applyGain(id);
  }
}

std::optional<float> MixerCore::getFloat(std::string_view name) const {
  auto group = groupOf(name);
  if (!group) return std::nullopt;
  return groupDb_[groupIndex(*group)];
}

void MixerCore::update(double seconds) {
  now_ += seconds;
  output_->advance(seconds);
  // The loss is handled before the pending voices, and it clears their waits, so none of them
  // starts in this update.
  if (!output_->connected()) dropToNullOutput();
  for (int id = 0; id < static_cast<int>(voices_.size()); ++id) {
    const Voice& voice = voices_[id];
    // The clip can't be null here: play sets pendingSince only with a clip, and setClip clears it.
    if (voice.pendingSince && voice.settings.clip->state() != ClipState::Pending) startPending(id);
  }
}

bool MixerCore::render(std::span<float> stereo) {
  if (output_->render(stereo)) return true;
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  return false;
}

float MixerCore::gainOf(const Voice& voice) const {
  const int group = groupIndex(voice.settings.group);
  return voice.settings.volume * groupVolume_[group] * gainOfDb(groupDb_[group]);
}

void MixerCore::applyGain(int id) { output_->setGain(id, gainOf(voices_[id])); }

void MixerCore::loadClip(int id) {
  Voice& voice = voices_[id];
  if (voice.clipLoaded) return;
  output_->setClip(id, voice.settings.clip);
  voice.clipLoaded = true;
}

// A clip made late starts where it would be had it been ready when asked, so whoever waits for
// the clip's length (the playlist) stays in step with what is heard.
void MixerCore::startPending(int id) {
  Voice& voice = voices_[id];
  // Asked at 2.0 s and ready at 2.5 s gives an offset of 0.5 s. A 0.3 s clip is then over and is
  // not started, but if it loops it starts at 0.5 mod 0.3 = 0.2 s.
  double offset = now_ - *voice.pendingSince;
  voice.pendingSince.reset();
  double length = voice.settings.clip->length();
  // A length of 0 must not reach fmod: the result would be NaN, which passes the check below and
  // would be sent to the output.
  if (voice.settings.loop && length > 0) offset = std::fmod(offset, length);
  if (offset >= length) return;
  loadClip(id);
  output_->start(id, offset);
}

void MixerCore::configure(int id) {
  const Voice& voice = voices_[id];
  output_->setLoop(id, voice.settings.loop);
  output_->setPitch(id, voice.settings.pitch);
  applyGain(id);
}

void MixerCore::record(const Voice& voice) {
  if (played_.size() == kPlayRecordLimit) played_.pop_front();
  played_.push_back({voice.settings.name, voice.settings.volume, voice.settings.pitch, voice.settings.group});
}

void MixerCore::dropToNullOutput() {
  log::warn("Audio: the output device was lost; the game goes on without sound");
  output_ = std::make_unique<NullBackend>();
  nullOutput_ = true;
  for (int id = 0; id < static_cast<int>(voices_.size()); ++id) {
    Voice& voice = voices_[id];
    // The new output holds no clips, so the next play must hand the clip over again. Nothing is
    // resumed: voices that were playing or waiting stay silent until then.
    voice.clipLoaded = false;
    voice.pendingSince.reset();
    if (!voice.inUse) continue;
    output_->addVoice(id);
    configure(id);
  }
}

}  // namespace rc
