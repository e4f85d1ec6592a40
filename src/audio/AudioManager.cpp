/*
 * Ties the sound table to the mixer: awake() creates a source per entry, start() applies the saved
 * volumes and mutes, and the calls by name then go through find(). A missing mixer, store or
 * settings object is tested for at each use, so the calls do nothing instead of failing. The mute
 * switches change the mixer, then the progress store, then save.
 */
#include "audio/AudioManager.h"

#include "platform/audio/synth/SoundSet.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "progress/PlayerSettings.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"

namespace rc {
namespace {

// As an amplitude, -80 dB is a factor of 0.0001.
constexpr float kMutedDb = -80.0f;
constexpr float kFullDb = 0.0f;

// A uniform random factor 1 + a, a in [-variance / 2, +variance / 2].
float varied(float variance) { return 1.0f + Random::looks().range(-variance / 2.0f, variance / 2.0f); }

}  // namespace

void AudioManager::awake() {
  // A later copy stops here, before it creates sources of its own.
  if (!claimPersistent()) return;
  if (!audiomix) {
    log::warn("AudioManager: no audio mixer in the scene; the game goes on without sound");
    return;
  }
  for (Sound& sound : sounds) {
    sound.source = audiomix->createSource({.name = sound.name,
                                           .clip = sound.clip,
                                           .volume = sound.volume,
                                           .pitch = sound.pitch,
                                           .loop = sound.loop,
                                           .group = sound.mixerGroup});
  }
}

void AudioManager::start() {
  ApplyVolumes();
  ProgressHandler* progress = ProgressHandler::inst();
  if (!audiomix || !progress) return;
  // Only a set flag is written; an unmuted parameter keeps the mixer's value.
  if (progress->muteMusic) audiomix->setFloat("musicVol", kMutedDb);
  if (progress->muteSfx) audiomix->setFloat("sfxVol", kMutedDb);
}

void AudioManager::ApplyVolumes() {
  const PlayerSettings* settings = PlayerSettings::inst();
  if (!audiomix || !settings) return;
  audiomix->setGroupVolume(AudioGroup::Music, settings->musicVolume());
  audiomix->setGroupVolume(AudioGroup::Sfx, settings->sfxVolume());
}

Sound* AudioManager::find(const std::string& name) {
  for (Sound& sound : sounds) {
    // The pointer leads into `sounds`, so growing that vector can leave it dangling.
    if (sound.name == name) return &sound;
  }
  log::warn("Sound: {} not found!", name);
  return nullptr;
}

void AudioManager::Play(const std::string& name) {
  Sound* sound = find(name);
  if (!sound || !sound->source) return;
  // Varied from the record's base, so plays do not drift: volume 0.5 with variance 0.2 gives 0.45
  // to 0.55.
  const float volume = sound->volume * varied(sound->volumeVariance);
  const float pitch = sound->pitch * varied(sound->pitchVariance);
  sound->source->setVolume(volume);
  sound->source->setPitch(pitch);
  sound->source->play();
}

Sound* AudioManager::Get(const std::string& name) { return find(name); }

void AudioManager::Stop(const std::string& name) {
  Sound* sound = find(name);
  if (sound && sound->source) sound->source->stop();
}

void AudioManager::Hold(const std::vector<std::string>& names) {
  if (soundSet) soundSet->hold(names);
}

bool AudioManager::toggle(bool muted, const char* parameter) {
  // `muted` is the state before the flip: true writes 0 dB and returns false. The flag flips even
  // without a mixer.
  if (audiomix) audiomix->setFloat(parameter, muted ? kFullDb : kMutedDb);
  return !muted;
}

void AudioManager::MuteMusic() {
  ProgressHandler* progress = ProgressHandler::inst();
  if (!progress) return;
  // The flag must be stored before the save below, which writes the progress out.
  progress->setMuteMusic(toggle(progress->muteMusic, "musicVol"));
  SaveSystem::SaveProgress(*progress);
}

void AudioManager::MuteSfx() {
  ProgressHandler* progress = ProgressHandler::inst();
  if (!progress) return;
  progress->setMuteSfx(toggle(progress->muteSfx, "sfxVol"));
  SaveSystem::SaveProgress(*progress);
}

}  // namespace rc
