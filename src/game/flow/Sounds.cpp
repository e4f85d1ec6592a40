/*
 * Forwards a sound name to the live AudioManager; without an instance, or without its header at
 * build time, nothing happens.
 */
#include "game/flow/Sounds.h"

#if __has_include("audio/AudioManager.h")
#include "audio/AudioManager.h"
#define RC_HAS_AUDIO_MANAGER 1
#endif

namespace rc {

void playSound(const std::string& name) {
#ifdef RC_HAS_AUDIO_MANAGER
  if (AudioManager* audio = AudioManager::inst()) audio->Play(name);
#else
  (void)name;
#endif
}

}  // namespace rc
