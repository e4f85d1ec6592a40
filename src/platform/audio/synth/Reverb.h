#pragma once
// A small stereo room (a Schroeder/Moorer design: four damped feedback combs and two all-pass
// diffusers per side, slightly different lengths left and right for width). It turns dry synth
// voices into something that sounds played in a space.
//
//   synth::Reverb room(rate, {.size = 0.8f, .damping = 0.4f});
//   auto [left, right] = room.process(send);

#include <utility>
#include <vector>

namespace rc::synth {

/// The room's character.
struct ReverbShape {
  float size = 0.8f;     ///< comb feedback, 0 to 0.95 (longer tail when higher)
  float damping = 0.4f;  ///< high-frequency loss per pass, 0 to 1
};

class Reverb {
 public:
  Reverb(float rate, const ReverbShape& shape);

  /// One mono input sample in, one stereo wet sample out.
  std::pair<float, float> process(float input);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
  };

  static float step(Comb& comb, float input, float feedback, float damping);
  static float step(AllPass& pass, float input);

  std::vector<Comb> combs_[2];
  std::vector<AllPass> passes_[2];
  float feedback_, damping_;
};

}  // namespace rc::synth
