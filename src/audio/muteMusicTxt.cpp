/*
 * Hands a press to the AudioManager, while the label is rewritten separately each frame from the
 * flag in ProgressHandler.
 */
#include "audio/muteMusicTxt.h"

#include "audio/AudioManager.h"
#include "audio/MuteLabel.h"
#include "audio/SoundNames.h"
#include "progress/ProgressHandler.h"

namespace rc {

void muteMusicTxt::MuteMusic() {
  AudioManager* audio = AudioManager::inst();
  if (!audio) return;
  audio->MuteMusic();
  audio->Play(sound::kClick);
}

// Without a ProgressHandler the label keeps its last text.
void muteMusicTxt::update() {
  if (ProgressHandler* progress = ProgressHandler::inst()) {
    writeMuteLabel(gameObject(), progress->muteMusic ? "MUSIC OFF" : "MUSIC ON");
  }
}

}  // namespace rc
