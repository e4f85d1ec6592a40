/*
 * Clicks go to the audio manager, while the label is read from the progress flag each frame, so
 * the click handler writes no text itself.
 */
#include "audio/muteMusicTxt.h"

#include "audio/AudioManager.h"
#include "audio/MuteLabel.h"
#include "progress/ProgressHandler.h"

namespace rc {

void muteMusicTxt::MuteMusic() {
  AudioManager* audio = AudioManager::inst();
  if (!audio) return;
  audio->MuteMusic();
  audio->Play("click_1");
}

void muteMusicTxt::update() {
  if (ProgressHandler* progress = ProgressHandler::inst()) {
    writeMuteLabel(gameObject(), progress->muteMusic ? "MUSIC OFF" : "MUSIC ON");
  }
}

}  // namespace rc
