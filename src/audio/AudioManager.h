#pragma once
// AudioManager: all sound of the game goes through it, by name.
//
//   AudioManager::inst()->Play("coin_1");       // a missing name logs "Sound: coin_1 not found!"
//   AudioManager::inst()->MuteMusic();          // toggles and saves the music mute
//
// A persistent singleton: created with the first scene that holds it, it survives scene loads; a
// later copy destroys its own object when it is created. At creation it gives every entry of
// `sounds` its one voice (so playing a sound that still plays restarts it); before its first
// frame it applies the saved mute flags of the progress store to the mixer.

#include <string>
#include <vector>

#include "audio/Sound.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Singleton.h"

namespace rc {

class SoundSet;

class AudioManager : public PersistentSingleton<AudioManager> {
 public:
  /// The mixer with the exposed parameters "musicVol" and "sfxVol" (dB); set in the scene, owned
  /// by the application. Without one the game runs silent (one warning).
  AudioMixer* audiomix = nullptr;
  /// The sound table, searched in order: the first entry with a matching name wins.
  std::vector<Sound> sounds;
  /// Where the table's clips are made; set in the scene, owned by the application. Without one
  /// `Hold` does nothing (every clip is made already, or never).
  SoundSet* soundSet = nullptr;

  /// Plays the sound with a volume and pitch varied around its base values.
  void Play(const std::string& name);
  /// The sound's record, or nullptr (with the warning) when it is missing.
  Sound* Get(const std::string& name);
  /// Stops the sound's voice.
  void Stop(const std::string& name);
  /// Keeps the named long sounds (the tracks about to play) made, in that order, and frees the
  /// other long ones; a sound freed is made again when it is held again.
  void Hold(const std::vector<std::string>& names);
  /// Toggles the music mute: "musicVol" to -80 or back to 0, the flag in the progress store, saved.
  void MuteMusic();
  /// The same for the effects ("sfxVol", `muteSfx`).
  void MuteSfx();
  /// Hands the player's music and effects volumes (PlayerSettings) to the mixer, on top of the
  /// groups' levels and mute switches; nothing changes without the settings.
  void ApplyVolumes();

 protected:
  void awake() override;
  void start() override;

 private:
  Sound* find(const std::string& name);
  /// Sets the mixer parameter for the switch flipped from `muted`; the switch's new state.
  bool toggle(bool muted, const char* parameter);
};

}  // namespace rc
