/*
 * Renders one mono drum hit on demand. renderDrum sizes the buffer from seconds, hands it to one
 * of the hit functions with a noise generator seeded for this call, and applies the velocity last.
 * The hit functions fill the buffer to the length they find, so it must be sized first. Oscillator
 * phases count cycles, so each step is frequency divided by rate. Panning is not in the samples:
 * drumPan only reports a position.
 */
#include "platform/audio/synth/DrumKit.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/Noise.h"
#include "platform/audio/synth/Svf.h"
#include "platform/audio/synth/Waveform.h"

namespace rc::synth {
namespace {

// A round kick: a sine falling from about 150 Hz to 48 Hz, with a short click on top.
void kick(float rate, Noise& noise, std::vector<float>& out) {
  float phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / rate;
    // The sweep starts at 153 Hz and closes in on 48 Hz with a 35 ms time constant, so it is near
    // 87 Hz after 35 ms. The body fades more slowly, which leaves the tail low.
    float freq = 48.0f + 105.0f * std::exp(-t / 0.035f);
    float body = sine(phase) * std::exp(-t / 0.16f);
    float click = noise.white() * std::exp(-t / 0.002f) * 0.25f;
    out[i] = std::tanh(1.6f * (body + click));
    phase = wrap(phase + freq / rate);
  }
}

// Noise through a filter with an exponential decay, plus an optional decaying tone.
struct NoiseHit {
  float cutoff;
  float q;
  bool highPass;
  float decay;
  // A tone level of 0 silences the oscillator, so a hit that names no tone fields, such as a hat,
  // is noise alone.
  float toneHz = 0;
  float toneLevel = 0;
  float toneDecay = 0.05f;
};

void noiseHit(const NoiseHit& hit, float rate, Noise& noise, std::vector<float>& out) {
  Svf filter;
  filter.set(hit.cutoff, hit.q, rate);
  float phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / rate;
    Svf::Out f = filter.process(noise.white());
    float hiss = (hit.highPass ? f.high : f.band) * std::exp(-t / hit.decay);
    float tone = hit.toneLevel * sine(phase) * std::exp(-t / hit.toneDecay);
    phase = wrap(phase + hit.toneHz / rate);
    out[i] = hiss + tone;
  }
}

// A clap: three quick bursts, then a short tail.
void clap(float rate, Noise& noise, std::vector<float>& out) {
  Svf filter;
  filter.set(1300.0f, 1.2f, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / rate;
    // fmod restarts the 3 ms decay at 0, 11 and 22 ms, and the gate closes it at 33 ms. The tail
    // begins together with the third burst, so the max below takes the louder of the two instead
    // of adding them.
    float burst = std::exp(-std::fmod(t, 0.011f) / 0.003f) * (t < 0.033f ? 1.0f : 0.0f);
    float tail = t >= 0.022f ? std::exp(-(t - 0.022f) / 0.07f) : 0.0f;
    out[i] = filter.process(noise.white()).band * 2.0f * std::max(burst, tail);
  }
}

// A shaker: high noise with a soft attack.
void shaker(float rate, Noise& noise, std::vector<float>& out) {
  Svf filter;
  filter.set(5500.0f, 0.7f, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / rate;
    float env = std::min(1.0f, t / 0.015f) * std::exp(-t / 0.035f);
    out[i] = filter.process(noise.white()).high * env;
  }
}

// An exponential fade has no end of its own, so this length sets where a hit stops. The closed
// hat's 0.08 s is nearly six of its 14 ms time constants, which leaves about 0.3 %.
float seconds(Drum drum) {
  switch (drum) {
    case Drum::Kick:
      return 0.45f;
    case Drum::Snare:
      return 0.3f;
    case Drum::ClosedHat:
      return 0.08f;
    case Drum::OpenHat:
      return 0.45f;
    case Drum::Clap:
      return 0.35f;
    case Drum::Shaker:
      return 0.15f;
    case Drum::Rim:
      return 0.08f;
  }
  return 0.1f;
}

}  // namespace

float drumPan(Drum drum) {
  switch (drum) {
    case Drum::ClosedHat:
    case Drum::OpenHat:
      return 0.3f;
    case Drum::Shaker:
      return -0.35f;
    case Drum::Rim:
      return -0.15f;
    default:
      return 0.0f;
  }
}

void renderDrum(Drum drum, float velocity, float rate, std::uint32_t seed, std::vector<float>& out) {
  out.assign(static_cast<std::size_t>(seconds(drum) * rate), 0.0f);
  Noise noise(seed);
  switch (drum) {
    case Drum::Kick:
      kick(rate, noise, out);
      break;
    case Drum::Snare:
      noiseHit(
          {.cutoff = 1900, .q = 0.6f, .highPass = false, .decay = 0.07f, .toneHz = 190, .toneLevel = 0.6f},
          rate, noise, out);
      break;
    case Drum::ClosedHat:
      noiseHit({.cutoff = 7500, .q = 0.7f, .highPass = true, .decay = 0.014f}, rate, noise, out);
      break;
    case Drum::OpenHat:
      noiseHit({.cutoff = 7000, .q = 0.7f, .highPass = true, .decay = 0.11f}, rate, noise, out);
      break;
    case Drum::Clap:
      clap(rate, noise, out);
      break;
    case Drum::Shaker:
      shaker(rate, noise, out);
      break;
    case Drum::Rim:
      noiseHit({.cutoff = 2600,
                .q = 2.0f,
                .highPass = false,
                .decay = 0.012f,
                .toneHz = 1650,
                .toneLevel = 0.5f,
                .toneDecay = 0.012f},
               rate, noise, out);
      break;
  }
  // Scaling after the kick's tanh makes velocity change the loudness but not how hard the kick is
  // driven.
  for (float& s : out) s *= velocity;
}

}  // namespace rc::synth
