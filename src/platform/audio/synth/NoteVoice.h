#pragma once
// One note of a Patch as a mono voice that makes its samples as they are asked for, the held
// part and the release tail, so a song's sounding notes cost their oscillators' state rather
// than seconds of samples each.
//
//   synth::NoteVoice note(patch, {.midi = 64, .velocity = 0.8f, .seconds = 0.5}, 32000);
//   std::vector<float> out(note.length());
//   note.render(std::span(out).first(1000));   // the first 1000 samples, then the next ones
//   note.render(std::span(out).subspan(1000));
//
// The samples do not depend on how the note is cut into pieces.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Patch.h"
#include "platform/audio/synth/Svf.h"

namespace rc::synth {

/// What to play: pitch (MIDI number, fractions allowed), loudness 0 to 1, held time, and a seed
/// for whatever is random in the sound (a string's pluck noise).
struct NotePlay {
  float midi = 60;
  float velocity = 1;
  double seconds = 0.25;
  std::uint32_t seed = 1;
};

class NoteVoice {
 public:
  /// Keeps a reference to `patch`, which must outlive the voice.
  NoteVoice(const Patch& patch, const NotePlay& note, float rate);

  /// Samples in the whole note: its held time plus the release tail.
  std::size_t length() const { return length_; }
  /// Writes the next out.size() samples; the caller asks for no more than are left.
  void render(std::span<float> out);

 private:
  void startSubtractive();
  void startPluck(std::uint32_t seed);
  void subtractive(std::span<float> out);
  void fm(std::span<float> out);
  void pluck(std::span<float> out);
  void shape(std::span<float> out);

  const Patch& patch_;
  float rate_;
  float velocity_;
  float freq_;
  std::size_t length_;
  std::size_t at_ = 0;  // the next sample
  Envelope envelope_;
  std::size_t fade_;
  float f_;  // the pitch with its vibrato

  // Subtractive: the unison oscillators, their filter and the sub octave.
  int voices_ = 1;
  std::array<float, 4> ratio_{}, phase_{};
  float norm_ = 1, filterFall_ = 1, filterBoost_ = 0, subPhase_ = 0;
  Svf filter_;

  // FM: the carrier and modulator phases and the decaying part of the index.
  float fmFall_ = 1, fmDepth_ = 0, excess_ = 0, carrier_ = 0, modulator_ = 0;

  // Pluck: the string's delay line.
  std::vector<float> line_;
  float loss_ = 0, frac_ = 0, previous_ = 0;
  int whole_ = 0, write_ = 0;
};

}  // namespace rc::synth
