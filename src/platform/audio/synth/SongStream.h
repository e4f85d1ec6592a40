#pragma once
// A song's 16-bit stereo samples, mixed and mastered a chunk at a time as they are read, so a
// track that plays costs a chunk of samples and its sounding voices rather than the whole piece.
// The master level needs the peak of the whole mix, found beforehand by songPeak.
//
//   auto song = std::make_shared<const synth::Song>(synth::composeSong(style));
//   auto peak = synth::songPeak(*song, 32000, frames, stop);   // on a worker: a whole mix
//   synth::SongStream stream(song, 32000, frames, *peak);
//   std::vector<std::int16_t> chunk(2 * 4096);
//   stream.read(chunk);  // the first 4096 frames, then the next ones
//
//   synth::StreamStep step = synth::songStreamSteps(synth::composeSong(style), 32000, frames);
//   std::optional<ClipReaderFactory> readers;
//   while (!(readers = step())) {}  // the peak, a chunk of the mix at a time,
//   clip.setStream(*readers);       // then a SongStream for each play
//
// Reading goes from the first frame on; a stream cannot go back (make a new one).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/synth/Song.h"
#include "platform/audio/synth/SongMaster.h"
#include "platform/audio/synth/SongMix.h"
#include "platform/audio/synth/SoundRecipe.h"

namespace rc::synth {

class SongStream {
 public:
  /// The first `frames` frames of `song` at `rate`, mastered for a mix that peaks at `peak`.
  SongStream(std::shared_ptr<const Song> song, float rate, std::size_t frames, float peak);

  /// Writes the next out.size() / 2 frames, interleaved; those past the song's end are silence.
  /// Returns how many of them were the song's.
  std::size_t read(std::span<std::int16_t> out);

  /// The frames read so far (at most the song's length).
  std::size_t position() const { return at_; }

 private:
  std::shared_ptr<const Song> song_;
  std::size_t frames_;
  SongMix mix_;
  SongMaster master_;
  std::vector<float> chunk_;
  std::size_t at_ = 0;
};

/// The steps that make the song ready to stream: each mixes a chunk of the pass that finds its
/// peak (keeping no samples); the last returns the factory of readers that stream its first
/// `frames` frames at `rate`, each a SongStream. A step throws std::runtime_error when the mix
/// produces a sample that is not a number.
StreamStep songStreamSteps(Song song, float rate, std::size_t frames);

}  // namespace rc::synth
