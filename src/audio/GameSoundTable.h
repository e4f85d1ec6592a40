#pragma once
// The game's sound table: an entry for every name the game plays, with its synthesised clip,
// its volume and its mixer group. The scene that holds the AudioManager fills `sounds` with it.
//
//   auto& audio = root.addComponent<AudioManager>();
//   audio.audiomix = &mixer;
//   audio.sounds = gameSoundTable(soundSet);

#include <vector>

#include "audio/Sound.h"

namespace rc {

class SoundSet;

/// One entry per sound of the set, in its order: the tracks ("music_" names) in the music group
/// at volume 0.5 without pitch variance, the effects in the effects group with the defaults
/// (clicks a little softer).
std::vector<Sound> gameSoundTable(const SoundSet& set);

}  // namespace rc
