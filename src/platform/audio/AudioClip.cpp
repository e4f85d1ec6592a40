/*
 * Settles a clip by writing its data first and storing the state last with release order, so a
 * thread that sees Ready through the acquire load in state() also sees the samples or the reader
 * factory. The float overload converts and hands over to the 16-bit one, which checks the count.
 * The accessors test the state before they touch the data.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace rc {

AudioClip::AudioClip(const AudioClipDef& def)
    : name_(def.name),
      sampleRate_(std::max(def.sampleRate, 1)),
      channels_(std::clamp(def.channels, 1, 2)),
      frames_(def.frames) {
  assert(def.sampleRate > 0 && (def.channels == 1 || def.channels == 2));
}

double AudioClip::length() const { return static_cast<double>(frames_) / sampleRate_; }

bool AudioClip::setSamples(std::span<const float> samples) {
  std::vector<std::int16_t> converted(samples.size());
  std::transform(samples.begin(), samples.end(), converted.begin(), [](float s) {
    // Clamping before scaling keeps the rounded value within 16 bits: 1.5 gives 32767 and -1 gives
    // -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return setSamples(std::move(converted));
}

bool AudioClip::setSamples(std::vector<std::int16_t> samples) {
  assert(state() == ClipState::Pending);
  if (state() != ClipState::Pending) return false;
  // A stereo clip of 100 frames needs exactly 200 samples; 199 fail it.
  if (samples.size() != frames_ * static_cast<std::size_t>(channels_)) {
    markFailed();
    return false;
  }
  samples_ = std::move(samples);
  state_.store(ClipState::Ready, std::memory_order_release);
  return true;
}

bool AudioClip::setStream(ClipReaderFactory factory) {
  assert(state() == ClipState::Pending);
  if (state() != ClipState::Pending) return false;
  if (!factory) {
    markFailed();
    return false;
  }
  readers_ = std::move(factory);
  state_.store(ClipState::Ready, std::memory_order_release);
  return true;
}

void AudioClip::markFailed() {
  if (state() == ClipState::Pending) state_.store(ClipState::Failed, std::memory_order_release);
}

void AudioClip::dropSamples() {
  if (state() != ClipState::Ready) return;
  state_.store(ClipState::Pending, std::memory_order_release);
  // Swapping with an empty temporary releases the memory, which clear() would keep as capacity.
  std::vector<std::int16_t>().swap(samples_);
  readers_ = nullptr;
}

std::span<const std::int16_t> AudioClip::samples() const {
  if (state() != ClipState::Ready) return {};
  return samples_;
}

bool AudioClip::isStreamed() const { return state() == ClipState::Ready && readers_ != nullptr; }

ClipReaderFactory AudioClip::readerFactory() const { return isStreamed() ? readers_ : nullptr; }

}  // namespace rc
