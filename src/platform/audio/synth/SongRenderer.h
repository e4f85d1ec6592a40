#pragma once
// Renders a Song into interleaved stereo floats, peaking just below full scale, with a soft
// start and a faded end so the next track can follow without a click.
//
//   std::vector<float> stereo(frames * 2);
//   if (!synth::renderSong(song, 32000, stereo, stopToken)) return;  // asked to stop

#include <span>
#include <stop_token>

#include "platform/audio/synth/Song.h"

namespace rc::synth {

/// Peak level of a rendered song, in dBFS.
inline constexpr float kSongPeakDb = -1.0f;

/// Fills `stereo` (frames × 2 floats; the song is cut to that length). Returns false, leaving
/// the buffer half made, when `stop` is requested.
bool renderSong(const Song& song, float rate, std::span<float> stereo, const std::stop_token& stop);

}  // namespace rc::synth
