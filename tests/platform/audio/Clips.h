#pragma once
// Small clips for the audio tests: a sine tone of a given length, made at once or left pending,
// or streamed (its samples made by a reader as it plays).

#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rc::test {

inline constexpr int kClipRate = 8000;

/// A pending mono clip of `seconds` at 8 kHz.
inline std::shared_ptr<AudioClip> pendingClip(const std::string& name, double seconds) {
  return std::make_shared<AudioClip>(AudioClipDef{
      .name = name, .sampleRate = kClipRate, .channels = 1, .frames = std::size_t(seconds * kClipRate)});
}

/// Frame `i` of a half-scale 440 Hz sine at 8 kHz.
inline float toneSample(std::size_t i) {
  return 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * double(i) / kClipRate));
}

/// Fills a pending clip with the tone.
inline void fillWithTone(AudioClip& clip) {
  std::vector<float> samples(clip.frames());
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = toneSample(i);
  clip.setSamples(samples);
}

/// A ready mono clip holding a sine tone.
inline std::shared_ptr<AudioClip> toneClip(const std::string& name, double seconds) {
  auto clip = pendingClip(name, seconds);
  fillWithTone(*clip);
  return clip;
}

/// A ready mono clip of `seconds` at 8 kHz, streamed: each play reads the same sine tone afresh.
inline std::shared_ptr<AudioClip> streamedToneClip(const std::string& name, double seconds) {
  auto clip = pendingClip(name, seconds);
  clip->setStream([] {
    return [i = std::size_t{0}](std::span<std::int16_t> out) mutable {
      for (std::int16_t& s : out) s = static_cast<std::int16_t>(std::lround(toneSample(i++) * 32767.0f));
    };
  });
  return clip;
}

}  // namespace rc::test
