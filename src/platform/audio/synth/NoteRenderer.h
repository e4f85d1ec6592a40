#pragma once
// Renders one note of a Patch into a mono buffer: the held part and the release tail.
//
//   std::vector<float> note;
//   synth::renderNote(patch, {.midi = 64, .velocity = 0.8f, .seconds = 0.5}, 32000, note);
//   // note.size() covers 0.5 s plus the release

#include <cstdint>
#include <vector>

#include "platform/audio/synth/Patch.h"

namespace rc::synth {

/// What to play: pitch (MIDI number, fractions allowed), loudness 0 to 1, held time, and a seed
/// for whatever is random in the sound (a string's pluck noise).
struct NotePlay {
  float midi = 60;
  float velocity = 1;
  double seconds = 0.25;
  std::uint32_t seed = 1;
};

/// Replaces `out` with the note (its size is the held time plus the release tail).
void renderNote(const Patch& patch, const NotePlay& note, float rate, std::vector<float>& out);

}  // namespace rc::synth
