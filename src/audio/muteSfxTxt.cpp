/*
 * Clicks go through the audio manager; update() rereads the progress flag separately, so the label
 * also follows a change made elsewhere.
 */
#include "audio/muteSfxTxt.h"

#include "audio/AudioManager.h"
#include "audio/MuteLabel.h"
#include "progress/ProgressHandler.h"

namespace rc {

void muteSfxTxt::MuteSfx() {
  AudioManager* audio = AudioManager::inst();
  if (!audio) return;
  audio->MuteSfx();
  audio->Play("click_1");
}

void muteSfxTxt::update() {
  if (ProgressHandler* progress = ProgressHandler::inst()) {
    writeMuteLabel(gameObject(), progress->muteSfx ? "SOUND OFF" : "SOUND ON");
  }
}

}  // namespace rc
