#pragma once
// How one clip of the sound set is made: its name, format and length, whether it is made on the
// worker thread, and either the function that writes its samples as floats or, for a long clip
// (a music track), the function that prepares it to be streamed: the clip then holds no samples,
// they are made a chunk at a time as it plays.
//
//   synth::SoundRecipe beep{.name = "beep", .seconds = 0.2,
//                           .render = [](std::span<float> out, const StopToken&) { ... }};

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/compat/StopToken.h"

namespace rc::synth {

struct SoundRecipe {
  std::string name{};
  int sampleRate = 44100;
  int channels = 1;         ///< 1 mono, 2 interleaved stereo
  double seconds = 1;       ///< the clip's length
  bool background = false;  ///< made on the worker thread rather than at once
  /// Writes frames × channels samples in [-1, 1]; may throw. A background recipe may return
  /// early when `stop` is requested (its clip then stays pending).
  std::function<void(std::span<float> out, const StopToken& stop)> render{};
  /// Instead of `render`: does what the clip needs before it can play (for a song, the mix that
  /// finds its peak) and returns the factory of readers of its `frames` frames; nullopt when it
  /// stopped early at `stop` (the clip then stays pending). May throw.
  std::function<std::optional<ClipReaderFactory>(std::size_t frames, const StopToken& stop)> stream{};
};

}  // namespace rc::synth
