#pragma once
// What makes one background track itself: key, tempo, chords, form, feel and instruments. The
// composer turns a style into a Song; each style gives a different piece.
//
//   synth::TrackStyle style{.seed = 3, .bpm = 112, .tonic = 60, .scale = synth::Scale::Major,
//                           .verseChords = {0, 4, 5, 3}, .chorusChords = {5, 3, 0, 4}};
//   synth::Song song = synth::composeSong(style);
//
// Drum and bass patterns are 16 steps (sixteenth notes) per bar. Drums: 'x' a hit, 'o' a soft
// hit, '.' nothing. Bass: 'R' root, 'T' third, 'F' fifth, 'O' octave, 'A' the step below the
// next bar's root (an approach note), '.' the previous note goes on, '_' silence.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/synth/DrumKit.h"
#include "platform/audio/synth/Patch.h"
#include "platform/audio/synth/Reverb.h"

namespace rc::synth {

enum class Scale { Major, Minor, Dorian };

/// The kinds of section a track is made of.
enum class Part { Intro, Verse, Chorus, Outro };

struct Section {
  Part part = Part::Verse;
  int bars = 8;
};

struct TrackStyle {
  std::uint32_t seed = 1;  ///< picks the melodies and the small variations
  double bpm = 110;
  int tonic = 60;  ///< MIDI number of the key's first note, near middle C
  Scale scale = Scale::Major;
  std::vector<int> verseChords{};  ///< scale degrees (0 = tonic), one chord per bar, repeating
  std::vector<int> chorusChords{};
  bool sevenths = false;  ///< four-note chords
  std::vector<Section> form{};
  float swing = 0;             ///< delay of off-beat eighths, as a fraction of a sixteenth
  float melodyDensity = 0.5f;  ///< 0 sparse, long notes ... 1 busy
  int leadOctave = 5;          ///< the melody lies around the tonic in this octave
  int arpStep = 1;             ///< sixteenths per arpeggio note
  bool arpInVerse = false;
  bool arpInChorus = true;
  std::string kick{}, backbeat{}, hat{}, perc{}, bass{};  ///< 16-step patterns (perc: chorus only)
  Drum backbeatDrum = Drum::Snare;
  Drum hatDrum = Drum::ClosedHat;
  Drum percDrum = Drum::Shaker;
  Drum fillDrum = Drum::Snare;
  Patch lead{}, pad{}, bassPatch{}, arp{};
  ReverbShape room{};
  float roomLevel = 0.6f;
  float echoBeats = 0.75f;  ///< echo time in beats (0.75 = a dotted eighth)
  float echoFeedback = 0.35f;
  float drumLevel = 0.5f;
};

}  // namespace rc::synth
