#pragma once
// One instrument of the synthesiser: how a note is made (plucked string, FM, or oscillators
// through a filter), shaped and placed in the stereo field.
//
//   synth::Patch pad{.timbre = synth::Timbre::Subtractive, .wave = synth::Wave::Saw, .voices = 2,
//                    .detuneCents = 9, .amp = {.attack = 0.5f, .sustain = 0.8f, .release = 0.8f},
//                    .cutoff = 1300, .gain = 0.12f, .reverb = 0.5f};

#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Waveform.h"

namespace rc::synth {

/// How a note's raw sound is made.
enum class Timbre {
  Subtractive,  ///< oscillators through a low-pass filter
  Fm,           ///< a sine carrier phase-modulated by a sine
  Pluck,        ///< a plucked string (Karplus-Strong)
};

struct Patch {
  Timbre timbre = Timbre::Subtractive;
  Wave wave = Wave::Saw;         ///< subtractive: the oscillators' shape
  int voices = 1;                ///< subtractive: unison oscillators
  float detuneCents = 0;         ///< subtractive: spread of the unison
  float subOctave = 0;           ///< level of a sine an octave below
  EnvelopeShape amp{};           ///< amplitude envelope
  float cutoff = 8000;           ///< low-pass cutoff, Hz (subtractive and pluck)
  float cutoffEnvelope = 0;      ///< Hz added at the note start, fading with `filterDecay`
  float filterDecay = 0.2f;      ///< seconds (time constant)
  float resonance = 0.707f;      ///< filter q
  float fmRatio = 1;             ///< FM: modulator frequency / carrier frequency
  float fmIndex = 0;             ///< FM: modulation depth at the note start (radians)
  float fmSustain = 0;           ///< FM: depth it falls to
  float fmDecay = 0.5f;          ///< FM: seconds (time constant) of the fall
  float pluckDecay = 1.5f;       ///< pluck: seconds for the string to fall by 60 dB
  float pluckBrightness = 0.6f;  ///< pluck: 0 dull to 1 bright excitation
  float vibratoHz = 0;
  float vibratoCents = 0;
  float vibratoDelay = 0.2f;  ///< seconds before the vibrato is at full depth
  float gain = 0.3f;          ///< level at velocity 1
  float pan = 0;              ///< -1 left to +1 right
  float reverb = 0.2f;        ///< send to the room
  float echo = 0;             ///< send to the tempo echo
};

}  // namespace rc::synth
