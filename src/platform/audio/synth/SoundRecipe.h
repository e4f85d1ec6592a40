#pragma once
// How one clip of the sound set is made: its name, format and length, whether it is made on the
// worker thread, and the function that writes its samples (as floats, or for long clips straight
// as 16-bit samples, which spares a float copy of the whole clip).
//
//   synth::SoundRecipe beep{.name = "beep", .seconds = 0.2,
//                           .render = [](std::span<float> out, const std::stop_token&) { ... }};

#include <cstdint>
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
  /// Instead of `render`: writes the frames × channels 16-bit samples; false when it stopped
  /// early at `stop`. May throw.
  std::function<bool(std::span<std::int16_t> out, const std::stop_token& stop)> renderPcm{};
};

}  // namespace rc::synth
