#pragma once
// A state-variable filter (the trapezoidal "TPT" form): low-, band- and high-pass at once,
// stable for any cutoff up to just below half the sample rate, cheap to sweep.
//
//   synth::Svf filter;
//   filter.set(1200.0f, 0.7f, rate);
//   float low = filter.process(input).low;

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rc::synth {

class Svf {
 public:
  struct Out {
    float low, band, high;
  };

  /// Sets the cutoff (Hz, clamped below Nyquist) and the resonance q (0.5 soft, 0.707 flat, >1 peaky).
  void set(float cutoff, float q, float rate) {
    float limited = std::clamp(cutoff, 10.0f, rate * 0.45f);
    g_ = std::tan(std::numbers::pi_v<float> * limited / rate);
    k_ = 1.0f / std::max(q, 0.1f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
  }

  Out process(float input) {
    float v3 = input - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, input - k_ * v1 - v2};
  }

 private:
  float g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

}  // namespace rc::synth
