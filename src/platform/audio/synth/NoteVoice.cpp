/*
 * Generates one note piece by piece. The constructor fixes the note's length and prepares state
 * for the patch's timbre; each render call runs that timbre's generator over the output, then
 * applies the envelope and advances the shared position at_. Phases, filter, delay line and
 * envelope persist between calls, and control updates follow the absolute sample index rather than
 * the piece's own, so pieces must be rendered in order but may have any size.
 */
#include "platform/audio/synth/NoteVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/synth/Noise.h"
#include "platform/audio/synth/Waveform.h"

namespace rc::synth {
namespace {

constexpr int kFilterUpdate = 32;   // samples between filter coefficient updates
constexpr double kTailDb = -40.0;   // a note is cut this far into its release (masked by the mix)
constexpr float kEndFade = 0.005f;  // seconds of fade at the cut
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Pitch factor of the vibrato at time t: depth grows over `vibratoDelay`.
float vibrato(const Patch& patch, float t) {
  // The floor on the delay avoids dividing by zero when the patch sets none.
  float depth = patch.vibratoCents * std::min(1.0f, t / std::max(patch.vibratoDelay, 0.001f));
  // 1200 cents make an octave: a depth of 50 at the sine's peak gives 2^(50/1200), about 1.029
  // times the pitch.
  return std::exp2(depth / 1200.0f * sine(patch.vibratoHz * t));
}

std::size_t noteLength(const Patch& patch, const NotePlay& note, float rate) {
  // Release is a time constant, so falling 40 dB (to 0.01) takes ln(100), about 4.6 of them: a
  // release of 0.1 s adds about 0.46 s.
  double tail = patch.amp.release * (-kTailDb / 20.0) * std::numbers::ln10;
  double seconds = std::max(note.seconds, 0.0) + tail;
  // The extra sample keeps the length, and with it the fade_ that shape divides by, above zero.
  return static_cast<std::size_t>(seconds * rate) + 1;
}

}  // namespace

// Members initialise in the order the class declares them: fade_ reads length_, and f_ reads
// freq_, so those must stay declared first.
NoteVoice::NoteVoice(const Patch& patch, const NotePlay& note, float rate)
    : patch_(patch),
      rate_(rate),
      velocity_(note.velocity),
      freq_(midiToHz(note.midi)),
      length_(noteLength(patch, note, rate)),
      envelope_(patch.amp, rate, note.seconds),
      fade_(std::min(length_, static_cast<std::size_t>(kEndFade * rate) + 1)),
      f_(freq_) {
  switch (patch.timbre) {
    case Timbre::Subtractive:
      startSubtractive();
      break;
    case Timbre::Fm:
      fmFall_ = std::exp(-1.0f / (patch.fmDecay * rate));
      // The index is in radians but phases here count cycles, hence the division by two pi.
      // Velocity scales it, so softer notes are modulated less.
      fmDepth_ = note.velocity / kTwoPi;
      excess_ = patch.fmIndex - patch.fmSustain;
      break;
    case Timbre::Pluck:
      startPluck(note.seed);
      break;
  }
}

void NoteVoice::startSubtractive() {
  // ratio_ and phase_ hold four entries, which sets the upper limit.
  voices_ = std::clamp(patch_.voices, 1, 4);
  for (int v = 0; v < voices_; ++v) {
    // Spreads the voices evenly from -1 to 1: three get -1, 0 and 1. A single voice stays at the
    // centre, which also avoids dividing by zero.
    float spread = voices_ == 1 ? 0.0f : (2.0f * v / (voices_ - 1) - 1.0f);
    ratio_[v] = std::exp2(spread * patch_.detuneCents / 1200.0f);
    phase_[v] = static_cast<float>(v) / voices_;
  }
  // Scales by the root of the count, as the detuned voices add in power rather than in amplitude:
  // four voices are scaled by 0.5.
  norm_ = 1.0f / std::sqrt(static_cast<float>(voices_));
  // This is the fall per filter update, not per sample: 0.2 s at 32000 gives exp(-32/6400), about
  // 0.995.
  filterFall_ = std::exp(-kFilterUpdate / (patch_.filterDecay * rate_));
  filterBoost_ = patch_.cutoffEnvelope * velocity_;
}

// A string: a delay line one period long, filled with filtered noise, fed back through an
// averaging filter whose loss sets how long it rings.
void NoteVoice::startPluck(std::uint32_t seed) {
  // The averaging in pluck delays the loop by another half sample, so that is taken off here to
  // keep the string in tune. At 32000 and 440 Hz the period is about 72.23: whole_ is 72 and frac_
  // 0.23.
  const float period = std::max(2.0f, rate_ / freq_ - 0.5f);
  // The interpolation reads up to whole_ + 1 samples back, so whole_ + 2 slots keep that sample
  // from being overwritten too early.
  line_.resize(static_cast<std::size_t>(period) + 2);
  Noise noise(seed);
  float smooth = 0;
  // Coefficient of the smoothing below: lower is duller, and velocity 0 halves it. The floor keeps
  // the noise from being smoothed to silence.
  const float bright = std::clamp(patch_.pluckBrightness * (0.5f + 0.5f * velocity_), 0.05f, 1.0f);
  for (float& s : line_) {
    smooth += bright * (noise.white() - smooth);
    s = smooth;
  }
  // Loss for one trip round the string, chosen so that decay times frequency trips make 60 dB: 1.5
  // s at 440 Hz is 660 trips of about 0.9896 each.
  loss_ = std::pow(10.0f, -3.0f / (std::max(patch_.pluckDecay, 0.05f) * freq_));
  whole_ = static_cast<int>(period);
  frac_ = period - static_cast<float>(whole_);
  filter_.set(patch_.cutoff, patch_.resonance, rate_);
}

void NoteVoice::render(std::span<float> out) {
  switch (patch_.timbre) {
    case Timbre::Subtractive:
      subtractive(out);
      break;
    case Timbre::Fm:
      fm(out);
      break;
    case Timbre::Pluck:
      pluck(out);
      break;
  }
  shape(out);
  // Must come last, since the generators and shape all count from the piece's first sample.
  at_ += out.size();
}

void NoteVoice::subtractive(std::span<float> out) {
  // The waveform is picked once, outside the sample loop.
  withWave(patch_.wave, [&](auto oscillator) {
    for (std::size_t n = 0; n < out.size(); ++n) {
      const std::size_t i = at_ + n;
      // True at sample 0, so the filter is set before its first use.
      if (i % kFilterUpdate == 0) {
        filter_.set(patch_.cutoff + filterBoost_, patch_.resonance, rate_);
        filterBoost_ *= filterFall_;
        if (patch_.vibratoCents > 0) f_ = freq_ * vibrato(patch_, static_cast<float>(i) / rate_);
      }
      float sum = 0;
      for (int v = 0; v < voices_; ++v) {
        float dt = f_ * ratio_[v] / rate_;
        sum += oscillator(phase_[v], dt);
        phase_[v] = wrap(phase_[v] + dt);
      }
      float sub = 0.0f;
      if (patch_.subOctave > 0) {
        sub = patch_.subOctave * sine(subPhase_);
        subPhase_ = wrap(subPhase_ + 0.5f * f_ / rate_);
      }
      // The sub octave joins after the filter, so neither the cutoff nor norm_ changes its level.
      out[n] = filter_.process(sum * norm_).low + sub;
    }
  });
}

void NoteVoice::fm(std::span<float> out) {
  for (std::size_t n = 0; n < out.size(); ++n) {
    const std::size_t i = at_ + n;
    if (patch_.vibratoCents > 0 && i % kFilterUpdate == 0) f_ = freq_ * vibrato(patch_, static_cast<float>(i) / rate_);
    // The depth is read before excess_ falls, so the first sample has the full fmIndex.
    float mod = sine(modulator_) * (patch_.fmSustain + excess_) * fmDepth_;
    excess_ *= fmFall_;
    out[n] = sine(carrier_ + mod) + patch_.subOctave * sine(0.5f * carrier_);
    carrier_ = wrap(carrier_ + f_ / rate_);
    modulator_ = wrap(modulator_ + f_ * patch_.fmRatio / rate_);
  }
}

void NoteVoice::pluck(std::span<float> out) {
  const int size = static_cast<int>(line_.size());
  for (float& sample : out) {
    int read = write_ - whole_;
    if (read < 0) read += size;
    int before = read - 1 < 0 ? read - 1 + size : read - 1;
    // Interpolates between the samples whole_ and whole_ + 1 back, which gives the fractional part
    // of the period.
    float y = line_[read] + (line_[before] - line_[read]) * frac_;
    line_[write_] = loss_ * 0.5f * (y + previous_);
    previous_ = y;
    if (++write_ == size) write_ = 0;
    // The filter sits outside the feedback loop, so it colours the output without altering how the
    // string decays.
    sample = filter_.process(y).low;
  }
}

// The amplitude envelope and the short fade at the cut.
void NoteVoice::shape(std::span<float> out) {
  const float level = patch_.gain * velocity_;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const std::size_t i = at_ + n;
    // Stays at 1 until fade_ samples remain, then falls in a line to 1 / fade_ on the last one.
    // The unsigned subtraction relies on i staying below length_.
    float cut = std::min(1.0f, static_cast<float>(length_ - i) / static_cast<float>(fade_));
    // The envelope advances one step per call, so each sample must pass here exactly once.
    out[n] *= envelope_.next() * level * cut;
  }
}

}  // namespace rc::synth
