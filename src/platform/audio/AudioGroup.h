#pragma once
// The two output groups of the mixer: every voice is routed to exactly one of them.
//
//   rc::AudioSourceDef def{.name = "music_1", .clip = clip, .group = rc::AudioGroup::Music};
//   mixer.setFloat("musicVol", -80);   // silences every voice of the music group
//
// Each group has one exposed volume parameter in decibels: "musicVol" and "sfxVol".

namespace rc {

/// An output group of the audio mixer.
enum class AudioGroup { Music, Sfx };

}  // namespace rc
