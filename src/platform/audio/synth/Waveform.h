#pragma once
// Oscillator shapes for the synthesiser, as functions of a phase in [0, 1). Saw and pulse use
// polyBLEP corrections so that high notes do not alias into harsh whistles.
//
//   float phase = 0, step = 440.0f / rate;
//   for (float& s : out) {
//     s = synth::sine(phase);
//     phase = synth::wrap(phase + step);
//   }

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rc::synth {

/// The basic shapes an instrument or effect can use.
enum class Wave { Sine, Triangle, Saw, Square, Pulse25, Pulse12 };

/// Keeps a phase in [0, 1). Truncation rather than std::floor: without SSE4.1 floor is a
/// library call, and this runs several times per sample. Phases stay far below 2^31.
inline float wrap(float phase) {
  float fraction = phase - static_cast<float>(static_cast<int>(phase));
  return fraction < 0.0f ? fraction + 1.0f : fraction;
}

namespace detail {
inline constexpr int kSineSize = 4096;
inline const std::array<float, kSineSize + 1> kSineTable = [] {
  std::array<float, kSineSize + 1> t{};
  for (int i = 0; i <= kSineSize; ++i)
    t[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSineSize));
  return t;
}();
}  // namespace detail

/// A sine from a 4096-point table with linear interpolation (much cheaper than std::sin).
inline float sine(float phase) {
  float x = wrap(phase) * detail::kSineSize;
  int i = std::min(static_cast<int>(x), detail::kSineSize - 1);
  float frac = x - static_cast<float>(i);
  return detail::kSineTable[i] + (detail::kSineTable[i + 1] - detail::kSineTable[i]) * frac;
}

/// The polyBLEP correction around a discontinuity at phase 0, for a phase step `dt`.
inline float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

inline float triangle(float phase) { return 1.0f - 4.0f * std::abs(phase - 0.5f); }

inline float saw(float phase, float dt) { return 2.0f * phase - 1.0f - polyBlep(phase, dt); }

/// A pulse that is high for `width` of each period.
inline float pulse(float phase, float dt, float width) {
  float value = phase < width ? 1.0f : -1.0f;
  return value + polyBlep(phase, dt) - polyBlep(wrap(phase + 1.0f - width), dt);
}

/// Calls `body` with the wave's oscillator as a compile-time function, so the per-sample loop
/// does not switch on the shape.
template <class Body>
void withWave(Wave wave, Body&& body) {
  switch (wave) {
    case Wave::Sine:
      return body([](float p, float) { return sine(p); });
    case Wave::Triangle:
      return body([](float p, float) { return triangle(p); });
    case Wave::Saw:
      return body([](float p, float dt) { return saw(p, dt); });
    case Wave::Square:
      return body([](float p, float dt) { return pulse(p, dt, 0.5f); });
    case Wave::Pulse25:
      return body([](float p, float dt) { return pulse(p, dt, 0.25f); });
    case Wave::Pulse12:
      return body([](float p, float dt) { return pulse(p, dt, 0.125f); });
  }
}

/// The frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
inline float midiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

}  // namespace rc::synth
