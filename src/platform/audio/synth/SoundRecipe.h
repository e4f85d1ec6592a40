#pragma once
// How one clip of the sound set is made: its name, format and length, whether it is made on the
// worker thread, and either the function that writes its samples as floats or, for a long clip
// (a music track), the function that prepares it to be streamed: the clip then holds no samples,
// they are made a chunk at a time as it plays. The preparation goes in small steps, so a worker
// that has to share its thread (the browser build's) can stop between two and go on later.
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

/// One step of making a streamed clip ready: a small part of the work (a song's: one chunk of
/// the mix that finds its peak); the factory of the clip's readers once that work is done,
/// nullopt while some is left. May throw.
using StreamStep = std::function<std::optional<ClipReaderFactory>()>;

struct SoundRecipe {
  std::string name{};
  int sampleRate = 44100;
  int channels = 1;         ///< 1 mono, 2 interleaved stereo
  double seconds = 1;       ///< the clip's length
  bool background = false;  ///< made on the worker thread rather than at once
  /// Writes frames × channels samples in [-1, 1]; may throw. A background recipe may return
  /// early when `stop` is requested (its clip then stays pending).
  std::function<void(std::span<float> out, const StopToken& stop)> render{};
  /// Instead of `render`: starts making a clip of `frames` frames ready to be streamed and
  /// returns the step that goes on with it, taken until it gives the clip's reader factory. May
  /// throw.
  std::function<StreamStep(std::size_t frames)> stream{};
};

}  // namespace rc::synth
