#include "audio/MusicHandler.h"

#include "audio/AudioManager.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace rc {

void MusicHandler::start() { startRoutine(playNext()); }

Routine MusicHandler::playNext() {
  AudioManager* audio = AudioManager::inst();
  if (!audio) co_return;
  currentTrack = music[Random::looks().range(0, static_cast<int>(music.size()))];
  audio->Play(currentTrack);
  Sound* sound = audio->Get(currentTrack);
  if (!sound) co_return;
  if (!sound->clip) {
    // Waiting a length of 0 would pick a new track every frame.
    log::warn("MusicHandler: {} has no clip; the music stops", currentTrack);
    co_return;
  }
  co_await WaitForSeconds{static_cast<float>(sound->clip->length())};
  startRoutine(playNext());
}

}  // namespace rc
