/*
 * Runs the music as a chain of routines: each plays one track, sleeps through it and starts its
 * successor. The track names carry the choice from one to the next, so nextTrack must be filled
 * before the first routine runs.
 */
#include "audio/MusicHandler.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace rc {

void MusicHandler::start() {
  nextTrack = pick();
  startRoutine(playNext());
}

std::string MusicHandler::pick() const { return music[Random::looks().range(0, static_cast<int>(music.size()))]; }

Routine MusicHandler::playNext() {
  AudioManager* audio = AudioManager::inst();
  if (!audio) co_return;
  currentTrack = nextTrack;
  nextTrack = pick();
  audio->Hold({currentTrack});
  audio->Play(currentTrack);
  Sound* sound = audio->Get(currentTrack);
  if (!sound) co_return;
  if (!sound->clip) {
    // Waiting a length of 0 would pick a new track every frame.
    log::warn("MusicHandler: {} has no clip; the music stops", currentTrack);
    co_return;
  }
  const auto length = static_cast<float>(sound->clip->length());
  // A 90-second track waits 70 seconds and then 20; a 15-second one skips the first wait.
  const float ahead = std::min(length, kMakeAhead);
  if (length > ahead) co_await WaitForSeconds{length - ahead};
  audio->Hold({currentTrack, nextTrack});
  co_await WaitForSeconds{ahead};
  startRoutine(playNext());
}

}  // namespace rc
