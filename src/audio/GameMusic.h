#pragma once
// The game's four background tracks, each a TrackStyle with its own key, tempo and feel (see
// docs/sounds.md). The composer writes them; they are rendered on a worker thread.
//
//   for (const synth::MusicDesign& track : synth::gameMusic()) {
//     synth::Song song = synth::composeSong(track.style);
//   }

#include <vector>

#include "platform/audio/synth/TrackStyle.h"

namespace rc::synth {

struct MusicDesign {
  const char* name;
  TrackStyle style;
};

/// "music_1" to "music_4", in that order.
const std::vector<MusicDesign>& gameMusic();

/// The sample rate the music is rendered at (stereo).
inline constexpr int kMusicRate = 32000;

}  // namespace rc::synth
