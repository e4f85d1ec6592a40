#pragma once
// Renders a Song into interleaved 16-bit stereo, peaking just below full scale, with a soft
// start and a faded end so the next track can follow without a click. It works a chunk at a
// time, so a minute of music costs its 16-bit samples and little more.
//
//   std::vector<std::int16_t> stereo(frames * 2);
//   if (!synth::renderSong(song, 32000, stereo, stopToken)) return;  // asked to stop

#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>

#include "platform/audio/synth/Song.h"

namespace rc::synth {

/// Peak level of a rendered song, in dBFS.
inline constexpr float kSongPeakDb = -1.0f;

/// Frames mixed at a time.
inline constexpr std::size_t kSongChunkFrames = 4096;

/// Fills `stereo` (frames × 2 samples; the song is cut to that length), `chunkFrames` at a time
/// (the result does not depend on it). Returns false, leaving the buffer half made, when `stop`
/// is requested; throws std::runtime_error when the mix produces a sample that is not a number.
bool renderSong(const Song& song, float rate, std::span<std::int16_t> stereo, const std::stop_token& stop,
                std::size_t chunkFrames = kSongChunkFrames);

}  // namespace rc::synth
