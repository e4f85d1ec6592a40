#pragma once
// An ADSR amplitude envelope, stepped once per sample: a linear attack, an exponential fall to
// the sustain level, and an exponential release once the note's held time is over.
//
//   synth::Envelope env({.attack = 0.01f, .decay = 0.3f, .sustain = 0.5f, .release = 0.2f}, rate, 0.5);
//   for (float& s : out) s *= env.next();

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rc::synth {

/// The envelope's shape; times in seconds (decay and release are time constants).
struct EnvelopeShape {
  float attack = 0.005f;
  float decay = 0.2f;
  float sustain = 0.7f;  ///< level held while the note is down, 0 to 1
  float release = 0.1f;
};

class Envelope {
 public:
  /// The release starts `heldSeconds` after the note starts.
  Envelope(const EnvelopeShape& shape, float rate, double heldSeconds)
      : attackStep_(1.0f / std::max(shape.attack * rate, 1.0f)),
        decayCoef_(std::exp(-1.0f / std::max(shape.decay * rate, 1.0f))),
        releaseCoef_(std::exp(-1.0f / std::max(shape.release * rate, 1.0f))),
        sustain_(shape.sustain),
        heldSamples_(static_cast<std::size_t>(std::max(heldSeconds, 0.0) * rate)) {}

  float next() {
    if (sample_++ >= heldSamples_) {
      level_ *= releaseCoef_;
    } else if (attacking_) {
      level_ += attackStep_;
      if (level_ >= 1.0f) {
        level_ = 1.0f;
        attacking_ = false;
      }
    } else {
      level_ = sustain_ + (level_ - sustain_) * decayCoef_;
    }
    return level_;
  }

 private:
  float attackStep_, decayCoef_, releaseCoef_, sustain_;
  std::size_t heldSamples_;
  std::size_t sample_ = 0;
  float level_ = 0.0f;
  bool attacking_ = true;
};

}  // namespace rc::synth
