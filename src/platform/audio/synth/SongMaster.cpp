#include "platform/audio/synth/SongMaster.h"

#include <algorithm>
#include <cmath>

namespace rc::synth {
namespace {

// A rational approximation of tanh, exact enough below |x| = 3 and much cheaper.
float softClip(float x) {
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace

SongMaster::SongMaster(const Song& song, float rate, std::size_t frames, float peak)
    : frames_(frames),
      driveScale_(peak > 0 ? kDrive / peak : 0.0f),
      target_(std::pow(10.0f, kSongPeakDb / 20.0f) / softClip(kDrive)),
      fadeIn_(static_cast<std::size_t>(0.02 * rate)),
      fadeOut_(std::min(frames, static_cast<std::size_t>(song.fadeOutSeconds * rate))) {}

// The peak pass refuses a mix with a sample that is not a number, and the mix comes out the
// same each time, so one here would be a fault: it is written as silence rather than noise.
void SongMaster::write(std::span<const float> mix, std::size_t at, std::span<std::int16_t> out) const {
  for (std::size_t i = 0; i < mix.size() / 2; ++i) {
    const float gain = gainAt(at + i);
    for (std::size_t c = 0; c < 2; ++c) {
      const float s = std::isfinite(mix[2 * i + c]) ? mix[2 * i + c] : 0.0f;
      const float mastered = driveScale_ > 0 ? softClip(s * driveScale_) * gain : s;
      out[2 * i + c] = static_cast<std::int16_t>(std::lround(std::clamp(mastered, -1.0f, 1.0f) * 32767.0f));
    }
  }
}

float SongMaster::gainAt(std::size_t f) const {
  float gain = target_;
  if (f < fadeIn_) gain *= static_cast<float>(f) / fadeIn_;
  if (f + fadeOut_ > frames_) {
    const float left = static_cast<float>(frames_ - f) / static_cast<float>(fadeOut_);
    gain *= left * left;
  }
  return gain;
}

}  // namespace rc::synth
