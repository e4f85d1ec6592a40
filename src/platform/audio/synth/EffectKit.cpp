/*
 * Synthesises sound effects by adding tones and noise bursts into a mono buffer the caller owns.
 * An event is first turned into a range of samples clipped to the buffer; an envelope and a glide,
 * made afresh for it, are then stepped along that range. Events sum with what the buffer already
 * holds, so they may overlap and come in any order. Peak scaling acts on the whole mix, so it
 * belongs after the last event.
 */
#include "platform/audio/synth/EffectKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/synth/Noise.h"
#include "platform/audio/synth/Svf.h"

namespace rc::synth {
namespace {

constexpr int kFilterUpdate = 16;

// The amplitude envelope shared by tones and noise, stepped per sample: a linear attack, an
// exponential decay, and a linear release after `length`.
class EffectEnvelope {
 public:
  // The floors of one sample keep the divisions finite when a time is zero.
  EffectEnvelope(float rate, double length, float attack, float decay, float release)
      : attackSamples_(std::max(1, static_cast<int>(attack * rate))),
        holdSamples_(static_cast<int>(length * rate)),
        attackStep_(1.0f / static_cast<float>(attackSamples_)),
        releaseStep_(1.0f / std::max(1.0f, release * rate)),
        fall_(std::exp(-1.0f / std::max(1.0f, decay * rate))) {}

  float next() {
    // The decay starts falling only once the attack is over: 0.005 s at 32000 Hz ramps over 160
    // samples from 0 to 159/160, then the exponential takes over from 1.
    float level = sample_ < attackSamples_ ? static_cast<float>(sample_) * attackStep_ : (decayed_ *= fall_);
    // The release is a separate factor, so it fades from whatever level the attack or decay has
    // reached.
    if (sample_ > holdSamples_) released_ = std::max(0.0f, released_ - releaseStep_);
    ++sample_;
    return level * released_;
  }

 private:
  int attackSamples_, holdSamples_;
  float attackStep_, releaseStep_, fall_;
  int sample_ = 0;
  float decayed_ = 1.0f;
  float released_ = 1.0f;
};

// An exponential glide from `from` to `to` (0: none) over `length`, stepped per sample.
class Glide {
 public:
  // The per-sample factor is the n-th root of the whole ratio: 440 to 880 Hz over 3200 samples
  // multiplies by 2^(1/3200) each time. `from` must not be 0 when `to` is given.
  Glide(float from, float to, double length, float rate)
      : value_(from),
        steps_(static_cast<int>(length * rate)),
        factor_(to > 0 && length > 0 ? static_cast<float>(std::pow(double(to) / from, 1.0 / (length * rate)))
                                     : 1.0f) {}

  float next() {
    float current = value_;
    if (done_++ < steps_) value_ *= factor_;
    return current;
  }

 private:
  float value_;
  int steps_;
  float factor_;
  int done_ = 0;
};

// The span of samples [first, last) an event at `start` lasting `seconds` covers.
std::pair<std::size_t, std::size_t> coverage(std::span<float> out, float rate, double start, double seconds) {
  auto first = static_cast<std::size_t>(std::max(0.0, start * rate));
  // One past the last sample touched: start 0.5 and 0.25 s at 32000 Hz give [16000, 24001).
  auto last = static_cast<std::size_t>(std::max(0.0, (start + seconds) * rate)) + 1;
  return {std::min(first, out.size()), std::min(last, out.size())};
}

}  // namespace

void addTone(std::span<float> out, float rate, const Tone& tone) {
  // A pair, not a structured binding: the lambda below reads it, and clang 14 cannot capture a binding.
  const std::pair<std::size_t, std::size_t> samples = coverage(out, rate, tone.start, tone.length + tone.release);
  EffectEnvelope envelope(rate, tone.length, tone.attack, tone.decay, tone.release);
  Glide glide(tone.freq, tone.freqEnd, tone.length, rate);
  float phase = 0, modPhase = 0, vibratoPhase = 0;
  Svf filter;
  if (tone.cutoff > 0) filter.set(tone.cutoff, 0.707f, rate);
  // Radians to cycles, the unit the phases count in.
  const float fmDepth = tone.fmIndex / (2.0f * std::numbers::pi_v<float>);
  withWave(tone.wave, [&](auto oscillator) {
    for (std::size_t i = samples.first; i < samples.second; ++i) {
      float freq = glide.next();
      if (tone.vibratoDepth > 0) {
        freq *= 1.0f + tone.vibratoDepth * sine(vibratoPhase);
        vibratoPhase = wrap(vibratoPhase + tone.vibratoHz / rate);
      }
      float level = envelope.next();
      float dt = freq / rate;
      float offset = 0;
      if (tone.fmRatio > 0) {
        // Shifts only the lookup, not the running phase, so the modulation does not build up into
        // a pitch drift.
        offset = sine(modPhase) * fmDepth * level;
        modPhase = wrap(modPhase + dt * tone.fmRatio);
      }
      float s = oscillator(wrap(phase + offset), dt);
      phase = wrap(phase + dt);
      if (tone.cutoff > 0) s = filter.process(s).low;
      out[i] += s * level * tone.gain;
    }
  });
}

void addNoise(std::span<float> out, float rate, const NoiseSweep& noise) {
  auto [first, last] = coverage(out, rate, noise.start, noise.length + noise.release);
  EffectEnvelope envelope(rate, noise.length, noise.attack, noise.decay, noise.release);
  // Stepped once per filter update, hence the divided length: 0.2 s at 32000 Hz is 6400 samples
  // but 400 steps.
  Glide cutoff(noise.cutoff, noise.cutoffEnd, noise.length / kFilterUpdate, rate);
  Noise source(noise.seed);
  Svf filter;
  for (std::size_t i = first; i < last; ++i) {
    // Counted from `first`, so the filter is set before its first sample.
    if ((i - first) % kFilterUpdate == 0) filter.set(cutoff.next(), noise.q, rate);
    Svf::Out f = filter.process(source.white());
    float s = noise.filter == NoiseFilter::LowPass    ? f.low
              : noise.filter == NoiseFilter::HighPass ? f.high
                                                      : f.band;
    out[i] += s * envelope.next() * noise.gain;
  }
}

void normalizePeak(std::span<float> out, float peakDb) {
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  if (peak <= 0) return;
  // For example, -20 dB is 0.1, so a peak of 0.5 gives a gain of 0.2.
  float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
  for (float& s : out) s *= gain;
}

}  // namespace rc::synth
