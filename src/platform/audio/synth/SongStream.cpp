/*
 * Mixes a song to floats chunk by chunk and masters them to 16 bits, a step that needs the whole
 * mix's peak beforehand. The step function advances a peak scan, then returns a factory; each
 * reader it makes owns a new stream from frame 0, over one shared song.
 */
#include "platform/audio/synth/SongStream.h"

#include <algorithm>

#include "platform/audio/synth/SongRenderer.h"

namespace rc::synth {

SongStream::SongStream(std::shared_ptr<const Song> song, float rate, std::size_t frames, float peak)
    : song_(std::move(song)), frames_(frames), mix_(*song_, rate, frames), master_(*song_, rate, frames, peak) {}

// A long read is mixed a chunk at a time, so the floats held stay one chunk's worth.
std::size_t SongStream::read(std::span<std::int16_t> out) {
  const std::size_t wanted = out.size() / 2;
  // With 3 frames left and room for 5, count is 3: samples 6 to 9 are zeroed and 3 is returned.
  const std::size_t count = std::min(wanted, frames_ - at_);
  for (std::size_t done = 0; done < count;) {
    const std::size_t n = std::min(kSongChunkFrames, count - done);
    chunk_.resize(2 * n);
    mix_.next(chunk_);
    master_.write(chunk_, at_, out.subspan(2 * done, 2 * n));
    done += n;
    at_ += n;
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(2 * count), out.end(), std::int16_t{0});
  return count;
}

StreamStep songStreamSteps(Song song, float rate, std::size_t frames) {
  auto shared = std::make_shared<const Song>(std::move(song));
  auto scan = std::make_shared<SongPeakScan>(*shared, rate, frames);
  return [shared, scan, rate, frames]() -> std::optional<ClipReaderFactory> {
    if (!scan->step()) return std::nullopt;
    return [shared, rate, frames, peak = scan->peak()]() -> ClipReader {
      auto stream = std::make_shared<SongStream>(shared, rate, frames, peak);
      return [stream](std::span<std::int16_t> out) { stream->read(out); };
    };
  };
}

}  // namespace rc::synth
