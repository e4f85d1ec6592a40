#include "platform/audio/synth/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/audio/synth/SongMix.h"
#include "platform/audio/synth/SongStream.h"

namespace rc::synth {

std::optional<float> songPeak(const Song& song, float rate, std::size_t frames, const StopToken& stop,
                              std::size_t chunkFrames) {
  chunkFrames = std::max<std::size_t>(chunkFrames, 1);
  std::vector<float> chunk;
  float peak = 0;
  SongMix measure(song, rate, frames);
  for (std::size_t at = 0; at < frames; at += chunkFrames) {
    if (stop.stopRequested()) return std::nullopt;
    chunk.resize(2 * std::min(chunkFrames, frames - at));
    measure.next(chunk);
    for (float s : chunk) {
      if (!std::isfinite(s)) throw std::runtime_error("it produced an invalid sample");
      peak = std::max(peak, std::abs(s));
    }
  }
  return peak;
}

bool renderSong(const Song& song, float rate, std::span<std::int16_t> stereo, const StopToken& stop,
                std::size_t chunkFrames) {
  const std::size_t frames = stereo.size() / 2;
  chunkFrames = std::max<std::size_t>(chunkFrames, 1);
  const std::optional<float> peak = songPeak(song, rate, frames, stop, chunkFrames);
  if (!peak) return false;
  // The stream only reads the song, which the caller keeps alive meanwhile: it shares no
  // ownership of it.
  SongStream stream(std::shared_ptr<const Song>(std::shared_ptr<const Song>(), &song), rate, frames, *peak);
  for (std::size_t at = 0; at < frames; at += chunkFrames) {
    if (stop.stopRequested()) return false;
    const std::size_t count = std::min(chunkFrames, frames - at);
    stream.read(stereo.subspan(2 * at, 2 * count));
  }
  return true;
}

}  // namespace rc::synth
