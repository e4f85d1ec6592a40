#pragma once
// Building blocks of the sound effects: tones (with glide, vibrato, FM and a filter) and noise
// sweeps, each added into a mono buffer at a start time; then the finished effect is scaled to
// its peak level.
//
//   std::vector<float> out(seconds * rate);
//   synth::addTone(out, rate, {.start = 0.0, .length = 0.06, .freq = 988, .wave = synth::Wave::Square});
//   synth::addNoise(out, rate, {.length = 0.2, .cutoff = 500, .cutoffEnd = 3000});
//   synth::normalizePeak(out, -3.0f);

#include <span>

#include "platform/audio/synth/Waveform.h"

namespace rc::synth {

/// A tone: attack, then an exponential decay (time constant `decay`) until `length`, then a
/// short release.
struct Tone {
  double start = 0;     ///< seconds into the effect
  double length = 0.2;  ///< seconds until the release
  float freq = 440;     ///< Hz at the start
  float freqEnd = 0;    ///< Hz at `length` (an exponential glide); 0 keeps `freq`
  Wave wave = Wave::Sine;
  float attack = 0.005f;
  float decay = 10.0f;  ///< time constant in seconds; large values hold the level
  float release = 0.01f;
  float gain = 0.5f;
  float vibratoHz = 0;
  float vibratoDepth = 0;  ///< relative pitch swing (0.01 = ±1 %)
  float fmRatio = 0;       ///< 0: no FM; else modulator frequency / tone frequency
  float fmIndex = 0;       ///< FM depth in radians at the start, falling with the amplitude
  float cutoff = 0;        ///< low-pass in Hz; 0: none
};

/// How noise is filtered.
enum class NoiseFilter { LowPass, BandPass, HighPass };

/// A noise burst through a filter whose cutoff glides from `cutoff` to `cutoffEnd`.
struct NoiseSweep {
  double start = 0;
  double length = 0.2;
  float attack = 0.005f;
  float decay = 10.0f;
  float release = 0.01f;
  float cutoff = 1000;
  float cutoffEnd = 0;  ///< 0 keeps `cutoff`
  float q = 0.8f;
  NoiseFilter filter = NoiseFilter::BandPass;
  float gain = 0.5f;
  unsigned seed = 1;
};

void addTone(std::span<float> out, float rate, const Tone& tone);
void addNoise(std::span<float> out, float rate, const NoiseSweep& noise);

/// Scales the buffer so its highest peak is at `peakDb` dBFS (a silent buffer is left alone).
void normalizePeak(std::span<float> out, float peakDb);

}  // namespace rc::synth
