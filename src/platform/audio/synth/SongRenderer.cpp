/*
 * Renders a song in two passes over identical mixes. The first keeps only the largest magnitude;
 * the second feeds that peak to a SongStream, which fills the 16-bit output chunk by chunk. Both
 * check for a stop request between chunks.
 */
#include "platform/audio/synth/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/audio/synth/SongStream.h"

namespace rc::synth {

// A chunk size of zero would never advance, so it becomes one.
SongPeakScan::SongPeakScan(const Song& song, float rate, std::size_t frames, std::size_t chunkFrames)
    : mix_(song, rate, frames), frames_(frames), chunkFrames_(std::max<std::size_t>(chunkFrames, 1)) {}

bool SongPeakScan::step() {
  // A piece of no frames is done at once, with a peak of 0.
  if (at_ >= frames_) return true;
  chunk_.resize(2 * std::min(chunkFrames_, frames_ - at_));
  mix_.next(chunk_);
  for (float s : chunk_) {
    // Checked before the comparison, because std::max would silently pass over a NaN here.
    if (!std::isfinite(s)) throw std::runtime_error("it produced an invalid sample");
    peak_ = std::max(peak_, std::abs(s));
  }
  at_ += chunk_.size() / 2;
  // Swapping with an empty vector frees the memory, which clear would keep.
  if (at_ >= frames_) std::vector<float>().swap(chunk_);
  return at_ >= frames_;
}

std::optional<float> songPeak(const Song& song, float rate, std::size_t frames, const StopToken& stop,
                              std::size_t chunkFrames) {
  SongPeakScan scan(song, rate, frames, chunkFrames);
  while (true) {
    if (stop.stopRequested()) return std::nullopt;
    if (scan.step()) return scan.peak();
  }
}

bool renderSong(const Song& song, float rate, std::span<std::int16_t> stereo, const StopToken& stop,
                std::size_t chunkFrames) {
  const std::size_t frames = stereo.size() / 2;
  chunkFrames = std::max<std::size_t>(chunkFrames, 1);
  const std::optional<float> peak = songPeak(song, rate, frames, stop, chunkFrames);
  // A stop during the first pass leaves `stereo` untouched.
  if (!peak) return false;
  // The stream only reads the song, which the caller keeps alive meanwhile: it shares no
  // ownership of it.
  SongStream stream(std::shared_ptr<const Song>(std::shared_ptr<const Song>(), &song), rate, frames, *peak);
  for (std::size_t at = 0; at < frames; at += chunkFrames) {
    if (stop.stopRequested()) return false;
    // The last chunk may be shorter: 10000 frames in chunks of 4096 end with 1808.
    const std::size_t count = std::min(chunkFrames, frames - at);
    stream.read(stereo.subspan(2 * at, 2 * count));
  }
  return true;
}

}  // namespace rc::synth
