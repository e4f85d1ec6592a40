/*
 * Plays the click sound, or does nothing while no AudioManager exists.
 */
#include "audio/justClick.h"

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"

namespace rc {

void justClick::ClickSound() {
  if (AudioManager* audio = AudioManager::inst()) audio->Play(sound::kClick);
}

}  // namespace rc
