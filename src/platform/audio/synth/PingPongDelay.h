#pragma once
// A tempo echo that bounces between left and right: the send goes into the left line, each line
// feeds the other, so a lead note repeats softly from alternating sides.
//
//   synth::PingPongDelay echo(rate, 0.375f /* a dotted eighth at 120 bpm */, 0.35f);
//   auto [left, right] = echo.process(send);

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace rc::synth {

class PingPongDelay {
 public:
  PingPongDelay(float rate, float seconds, float feedback)
      : left_(std::max<std::size_t>(1, static_cast<std::size_t>(seconds * rate))),
        right_(left_.size()),
        feedback_(std::clamp(feedback, 0.0f, 0.9f)) {}

  std::pair<float, float> process(float input) {
    float outLeft = left_[at_];
    float outRight = right_[at_];
    left_[at_] = input + outRight * feedback_;
    right_[at_] = outLeft;
    if (++at_ == left_.size()) at_ = 0;
    return {outLeft, outRight};
  }

 private:
  std::vector<float> left_, right_;
  float feedback_;
  std::size_t at_ = 0;
};

}  // namespace rc::synth
