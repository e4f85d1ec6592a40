#pragma once
// Renders a Song into interleaved 16-bit stereo, peaking just below full scale, with a soft
// start and a faded end so the next track can follow without a click. The master level rests on
// the loudest sample of the whole piece, so the song is mixed twice: once to find that peak
// (songPeak, which keeps no samples), once to write it (a SongStream). Only a chunk and the
// sounding voices are ever held as floats, where a whole minute of stereo floats and its sends
// would take tens of MiB. The peak can also be found a chunk at a time (SongPeakScan), by a
// caller that has other things to do in between (the browser build's main loop).
//
//   std::vector<std::int16_t> stereo(frames * 2);
//   if (!synth::renderSong(song, 32000, stereo, stopToken)) return;  // asked to stop
//
//   synth::SongPeakScan scan(song, 32000, frames);
//   while (!scan.step()) { /* other work */ }
//   float peak = scan.peak();

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/synth/Song.h"
#include "platform/audio/synth/SongMaster.h"
#include "platform/audio/synth/SongMix.h"
#include "platform/compat/StopToken.h"

namespace rc::synth {

/// Frames mixed at a time.
inline constexpr std::size_t kSongChunkFrames = 4096;

/// Finds the loudest sample of the unmastered mix of a song's first `frames` frames, one chunk
/// of the mix per step. Keeps a reference to the song, which must outlive it.
class SongPeakScan {
 public:
  SongPeakScan(const Song& song, float rate, std::size_t frames, std::size_t chunkFrames = kSongChunkFrames);

  /// Mixes the next chunk; true once the whole piece is mixed (then a no-op). Throws
  /// std::runtime_error when the mix produces a sample that is not a number.
  bool step();
  /// The loudest sample so far: the piece's once `step` has returned true.
  float peak() const { return peak_; }

 private:
  SongMix mix_;
  std::size_t frames_;
  std::size_t chunkFrames_;
  std::size_t at_ = 0;
  float peak_ = 0;
  std::vector<float> chunk_;
};

/// The loudest sample of the unmastered mix of the song's first `frames` frames, mixed
/// `chunkFrames` at a time (the result does not depend on it); nullopt when `stop` is requested.
/// Throws std::runtime_error when the mix produces a sample that is not a number.
std::optional<float> songPeak(const Song& song, float rate, std::size_t frames, const StopToken& stop,
                              std::size_t chunkFrames = kSongChunkFrames);

/// Fills `stereo` (frames × 2 samples; the song is cut to that length), `chunkFrames` at a time
/// (the result does not depend on it). Returns false, leaving the buffer half made, when `stop`
/// is requested; throws std::runtime_error when the mix produces a sample that is not a number.
bool renderSong(const Song& song, float rate, std::span<std::int16_t> stereo, const StopToken& stop,
                std::size_t chunkFrames = kSongChunkFrames);

}  // namespace rc::synth
