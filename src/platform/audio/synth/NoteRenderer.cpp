/*
 * Makes a note in two stages. renderNote sizes the buffer for the held time plus the release tail,
 * and one of three generators fills all of it with raw sound; the envelope, gain and end fade are
 * then multiplied in. Velocity acts in both stages, since the generators also let it shape the
 * tone. Oscillator phases count cycles, not radians.
 */
#include "platform/audio/synth/NoteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/audio/synth/Noise.h"
#include "platform/audio/synth/Svf.h"

namespace rc::synth {
namespace {

constexpr int kFilterUpdate = 32;   // samples between filter coefficient updates
constexpr double kTailDb = -40.0;   // a note is cut this far into its release (masked by the mix)
constexpr float kEndFade = 0.005f;  // seconds of fade at the cut
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Pitch factor of the vibrato at time t: depth grows over `vibratoDelay`.
float vibrato(const Patch& patch, float t) {
  float depth = patch.vibratoCents * std::min(1.0f, t / std::max(patch.vibratoDelay, 0.001f));
  return std::exp2(depth / 1200.0f * sine(patch.vibratoHz * t));
}

void renderSubtractive(const Patch& patch, const NotePlay& note, float rate, std::vector<float>& out) {
  const float freq = midiToHz(note.midi);
  const int voices = std::clamp(patch.voices, 1, 4);
  std::array<float, 4> ratio{}, phase{};
  for (int v = 0; v < voices; ++v) {
    // Voices spread evenly from -1 to 1, so three get -1, 0 and 1. A lone voice would divide by
    // zero, hence its own case.
    float spread = voices == 1 ? 0.0f : (2.0f * v / (voices - 1) - 1.0f);
    ratio[v] = std::exp2(spread * patch.detuneCents / 1200.0f);
    phase[v] = static_cast<float>(v) / voices;
  }
  // Detuned voices add roughly in power rather than amplitude, so the root keeps the loudness
  // about level as voices are added.
  const float norm = 1.0f / std::sqrt(static_cast<float>(voices));
  // Decay over a whole block, as the boost is multiplied once per 32 samples: 0.2 s at 32000 Hz
  // gives exp(-0.005), about 0.995.
  const float filterFall = std::exp(-kFilterUpdate / (patch.filterDecay * rate));
  float filterBoost = patch.cutoffEnvelope * note.velocity;
  float subPhase = 0;
  float f = freq;
  Svf filter;
  withWave(patch.wave, [&](auto oscillator) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i % kFilterUpdate == 0) {
        filter.set(patch.cutoff + filterBoost, patch.resonance, rate);
        filterBoost *= filterFall;
        if (patch.vibratoCents > 0) f = freq * vibrato(patch, static_cast<float>(i) / rate);
      }
      float sum = 0;
      for (int v = 0; v < voices; ++v) {
        float dt = f * ratio[v] / rate;
        sum += oscillator(phase[v], dt);
        phase[v] = wrap(phase[v] + dt);
      }
      float sub = 0.0f;
      if (patch.subOctave > 0) {
        sub = patch.subOctave * sine(subPhase);
        subPhase = wrap(subPhase + 0.5f * f / rate);
      }
      out[i] = filter.process(sum * norm).low + sub;
    }
  });
}

void renderFm(const Patch& patch, const NotePlay& note, float rate, std::vector<float>& out) {
  const float freq = midiToHz(note.midi);
  const float fall = std::exp(-1.0f / (patch.fmDecay * rate));
  // The index is in radians while phases count cycles, hence the division: index 2 at velocity 1
  // swings the carrier by about 0.32 of a cycle.
  const float depth = note.velocity / kTwoPi;
  float excess = patch.fmIndex - patch.fmSustain;  // the part of the index that decays
  float carrier = 0, modulator = 0;
  float f = freq;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (patch.vibratoCents > 0 && i % kFilterUpdate == 0)
      f = freq * vibrato(patch, static_cast<float>(i) / rate);
    float mod = sine(modulator) * (patch.fmSustain + excess) * depth;
    excess *= fall;
    out[i] = sine(carrier + mod) + patch.subOctave * sine(0.5f * carrier);
    carrier = wrap(carrier + f / rate);
    modulator = wrap(modulator + f * patch.fmRatio / rate);
  }
}

// A string: a delay line one period long, filled with filtered noise, fed back through an
// averaging filter whose loss sets how long it rings.
void renderPluck(const Patch& patch, const NotePlay& note, float rate, std::vector<float>& out) {
  const float freq = midiToHz(note.midi);
  // Averaging two neighbours in the loop adds half a sample of delay, taken off here to keep the
  // pitch true. For 440 Hz at a rate of 32000 this is 72.73 - 0.5 = 72.23, split below into 72
  // whole samples and a fraction.
  const float period = std::max(2.0f, rate / freq - 0.5f);
  // The two extra slots keep both interpolated reads, up to whole + 1 samples back, clear of the
  // slot being written.
  std::vector<float> line(static_cast<std::size_t>(period) + 2);
  Noise noise(note.seed);
  float smooth = 0;
  const float bright = std::clamp(patch.pluckBrightness * (0.5f + 0.5f * note.velocity), 0.05f, 1.0f);
  for (float& s : line) {
    smooth += bright * (noise.white() - smooth);
    s = smooth;
  }
  // The sound goes round the loop freq times a second, so this gain compounds to -60 dB after
  // pluckDecay seconds: 1.5 s at 440 Hz is 660 passes of about 0.9896.
  const float loss = std::pow(10.0f, -3.0f / (std::max(patch.pluckDecay, 0.05f) * freq));
  const int whole = static_cast<int>(period);
  const float frac = period - static_cast<float>(whole);
  const int size = static_cast<int>(line.size());
  int write = 0;
  float previous = 0;
  Svf tone;
  tone.set(patch.cutoff, patch.resonance, rate);
  for (float& sample : out) {
    int read = write - whole;
    if (read < 0) read += size;
    int before = read - 1 < 0 ? read - 1 + size : read - 1;
    float y = line[read] + (line[before] - line[read]) * frac;
    line[write] = loss * 0.5f * (y + previous);
    previous = y;
    if (++write == size) write = 0;
    sample = tone.process(y).low;
  }
}

}  // namespace

void renderNote(const Patch& patch, const NotePlay& note, float rate, std::vector<float>& out) {
  // The time an exponential with time constant release takes to fall 40 dB, which is release times
  // ln 100: 0.8 s gives about 3.7 s.
  double tail = patch.amp.release * (-kTailDb / 20.0) * std::numbers::ln10;
  double seconds = std::max(note.seconds, 0.0) + tail;
  out.assign(static_cast<std::size_t>(seconds * rate) + 1, 0.0f);
  switch (patch.timbre) {
    case Timbre::Subtractive:
      renderSubtractive(patch, note, rate, out);
      break;
    case Timbre::Fm:
      renderFm(patch, note, rate, out);
      break;
    case Timbre::Pluck:
      renderPluck(patch, note, rate, out);
      break;
  }
  Envelope envelope(patch.amp, rate, note.seconds);
  const float level = patch.gain * note.velocity;
  // At least one sample, so the division below is defined; a buffer shorter than the fade ramps
  // over its whole length.
  const auto fade = std::min(out.size(), static_cast<std::size_t>(kEndFade * rate) + 1);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float cut = std::min(1.0f, static_cast<float>(out.size() - i) / static_cast<float>(fade));
    out[i] *= envelope.next() * level * cut;
  }
}

}  // namespace rc::synth
