#include "audio/GameSoundTable.h"

#include "platform/audio/synth/SoundSet.h"

namespace rc {

std::vector<Sound> gameSoundTable(const SoundSet& set) {
  std::vector<Sound> sounds;
  for (const std::string& name : set.names()) {
    Sound sound{.name = name, .clip = set.clip(name)};
    if (name.starts_with("music_")) {
      // A track played a few per cent faster or slower would be out of tune with itself.
      sound.volume = 0.5f;
      sound.volumeVariance = 0.0f;
      sound.pitchVariance = 0.0f;
      sound.mixerGroup = AudioGroup::Music;
    } else if (name.starts_with("click_")) {
      sound.volume = 0.6f;
    }
    sounds.push_back(std::move(sound));
  }
  return sounds;
}

}  // namespace rc
