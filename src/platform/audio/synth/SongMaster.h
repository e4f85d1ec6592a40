#pragma once
// The master stage of a rendered song: gentle saturation rounds off the few highest peaks, then
// the whole piece is scaled so its loudest sample sits at kSongPeakDb; a short fade in and the
// fade out finish it, so the next track can follow without a click.
//
//   synth::SongMaster master(song, 32000, frames, peak);  // peak: the loudest sample of the mix
//   master.write(mixedChunk, firstFrameOfChunk, pcmChunk);
//
// The level rests on the peak of the whole piece, which must be known before the first frame
// is written (see songPeak).

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/synth/Song.h"

namespace rc::synth {

/// Peak level of a rendered song, in dBFS.
inline constexpr float kSongPeakDb = -1.0f;

class SongMaster {
 public:
  /// Masters a piece of `frames` frames whose unmastered mix peaks at `peak` (0: silence).
  SongMaster(const Song& song, float rate, std::size_t frames, float peak);

  /// Masters the stereo chunk `mix` starting at frame `at` into 16-bit samples (as many as
  /// `mix`); a sample that is not a number becomes silence.
  void write(std::span<const float> mix, std::size_t at, std::span<std::int16_t> out) const;

 private:
  static constexpr float kDrive = 1.3f;

  float gainAt(std::size_t f) const;

  std::size_t frames_;
  float driveScale_;
  float target_;
  std::size_t fadeIn_;
  std::size_t fadeOut_;
};

}  // namespace rc::synth
