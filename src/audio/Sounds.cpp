/*
 * Forwards a sound name to the audio manager, if one exists.
 */
#include "audio/Sounds.h"

#include "audio/AudioManager.h"

namespace rc {

void playSound(const std::string& name) {
  if (AudioManager* audio = AudioManager::inst()) audio->Play(name);
}

}  // namespace rc
