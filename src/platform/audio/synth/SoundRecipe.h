#pragma once
// How one clip of the sound set is made: its name, format and length, whether it is made on the
// worker thread, and the function that writes its samples.
//
//   synth::SoundRecipe beep{.name = "beep", .seconds = 0.2,
//                           .render = [](std::span<float> out, const std::stop_token&) { ... }};

#include <functional>
#include <span>
#include <stop_token>
#include <string>

namespace rc::synth {

struct SoundRecipe {
  std::string name{};
  int sampleRate = 44100;
  int channels = 1;         ///< 1 mono, 2 interleaved stereo
  double seconds = 1;       ///< the clip's length
  bool background = false;  ///< made on the worker thread rather than at once
  /// Writes frames × channels samples in [-1, 1]; may throw. A background recipe may return
  /// early when `stop` is requested (its clip then stays pending).
  std::function<void(std::span<float> out, const std::stop_token& stop)> render{};
};

}  // namespace rc::synth
