/*
 * Plays one fixed sound through the audio manager, if there is one.
 */
#include "audio/justClick.h"

#include "audio/AudioManager.h"

namespace rc {

void justClick::ClickSound() {
  if (AudioManager* audio = AudioManager::inst()) audio->Play("click_1");
}

}  // namespace rc
