#pragma once
// The names of the game's sounds: the effect and music tables render under these names and the
// game plays them by them, so a sound renamed in one place cannot fall silent in another.
//
//   playSound(sound::kCoin);   // the effect table in GameEffects.cpp names its design so too

namespace rc::sound {

// Effects.
inline constexpr char kRelease[] = "release";
inline constexpr char kCoin[] = "coin_1";
inline constexpr char kNewHighscore[] = "newhighscore";
inline constexpr char kBad[] = "bad_1";
inline constexpr char kSpecial[] = "special_7";
inline constexpr char kClick[] = "click_1";
inline constexpr char kConfirm[] = "click_2";
inline constexpr char kDenied[] = "click_bad";
inline constexpr char kChest[] = "chest_1";
inline constexpr char kWin[] = "win_1";
inline constexpr char kFirework[] = "firework_2";
inline constexpr char kWinOwned[] = "win_2";
inline constexpr char kTransition[] = "transition";

// Music tracks.
inline constexpr char kMusic1[] = "music_1";
inline constexpr char kMusic2[] = "music_2";
inline constexpr char kMusic3[] = "music_3";
inline constexpr char kMusic4[] = "music_4";

}  // namespace rc::sound
