/*
 * Hands a press to the AudioManager, while the label is rewritten separately each frame from the
 * flag in ProgressHandler.
 */
#include "audio/muteSfxTxt.h"

#include "audio/AudioManager.h"
#include "audio/MuteLabel.h"
#include "audio/SoundNames.h"
#include "progress/ProgressHandler.h"

namespace rc {

void muteSfxTxt::MuteSfx() {
  AudioManager* audio = AudioManager::inst();
  if (!audio) return;
  audio->MuteSfx();
  audio->Play(sound::kClick);
}

// Without a ProgressHandler the label keeps its last text.
void muteSfxTxt::update() {
  if (ProgressHandler* progress = ProgressHandler::inst()) {
    writeMuteLabel(gameObject(), progress->muteSfx ? "SOUND OFF" : "SOUND ON");
  }
}

}  // namespace rc
