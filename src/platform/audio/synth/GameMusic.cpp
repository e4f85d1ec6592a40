/*
 * Holds the game's music as data: each function fills in one TrackStyle, the input composeSong
 * writes a song from, and gameMusic pairs each style with its track name. No notes are stored
 * here, only chords, rhythm patterns, instrument patches and mix levels. Composition is repeatable
 * for a given style, so an edit to a seed or a pattern can change the tune itself and not just its
 * sound. The styles share no state and can be tuned one at a time.
 */
#include "platform/audio/synth/GameMusic.h"

namespace rc::synth {
namespace {

// "music_1": sunny pop in C major at 112 bpm; a plucked-string melody over I-V-vi-IV, a warm saw
// pad, a round bass and a steady beat; the chorus adds a pulse arpeggio and a shaker.
TrackStyle sunnyLine() {
  // Designated initialisers must follow the order in which TrackStyle declares its fields, and a
  // field left out keeps its default. Chords are scale degrees counted from 0, so {0, 4, 5, 3} is
  // I-V-vi-IV, and the tonic is a MIDI note number, 60 being middle C. Each pattern string has 16
  // steps, four to a beat. The form adds up to 32 bars, which at four beats a bar and 112 bpm
  // lasts about 68.6 s. The lead's envelope sustains at 1.0, so it adds no fade of its own before
  // the release.
  return {
      .seed = 101,
      .bpm = 112,
      .tonic = 60,
      .scale = Scale::Major,
      .verseChords = {0, 4, 5, 3},
      .chorusChords = {5, 3, 0, 4},
      .form = {{Part::Intro, 4}, {Part::Verse, 8}, {Part::Chorus, 8}, {Part::Verse, 8}, {Part::Outro, 4}},
      .melodyDensity = 0.55f,
      .kick = "x.....x.x.......",
      .backbeat = "....x.......x...",
      .hat = "x.o.x.o.x.o.x.o.",
      .perc = "..x...x...x...x.",
      .bass = "R..R..R.F..F..A.",
      .lead = {.timbre = Timbre::Pluck, .amp = {.attack = 0.002f, .decay = 1.0f, .sustain = 1.0f, .release = 0.15f},
               .cutoff = 5000, .pluckDecay = 1.2f, .pluckBrightness = 0.7f, .gain = 1.7f, .pan = 0.1f,
               .reverb = 0.25f, .echo = 0.15f},
      .pad = {.wave = Wave::Saw, .voices = 2, .detuneCents = 10,
              .amp = {.attack = 0.4f, .decay = 0.5f, .sustain = 0.85f, .release = 0.7f}, .cutoff = 1400,
              .gain = 0.08f, .reverb = 0.4f},
      .bassPatch = {.wave = Wave::Saw, .subOctave = 0.0f,
                    .amp = {.attack = 0.005f, .decay = 0.25f, .sustain = 0.6f, .release = 0.08f},
                    .cutoff = 500, .cutoffEnvelope = 700, .filterDecay = 0.12f, .gain = 0.25f, .reverb = 0.02f},
      .arp = {.wave = Wave::Pulse25, .amp = {.attack = 0.002f, .decay = 0.09f, .sustain = 0.0f, .release = 0.05f},
              .cutoff = 2500, .gain = 0.1f, .pan = -0.3f, .reverb = 0.2f, .echo = 0.25f},
      .room = {.size = 0.78f, .damping = 0.45f},
      .drumLevel = 0.35f,
  };
}

// "music_2": an easy evening groove in A minor at 88 bpm, swung; an FM electric piano with echo
// over lush seventh chords, a soft triangle pad, a deep sine bass, laid-back drums.
TrackStyle eveningRails() {
  // In A minor the verse degrees {0, 5, 2, 6} give Am, F, C and G, and the sevenths flag extends
  // them to Am7, Fmaj7, Cmaj7 and G7. The lead's sustain of 0 means that even a held note dies
  // away: with a decay constant of 1.2 s it is down to about 37 % that long after the attack. The
  // form is 24 bars, or about 65.5 s at 88 bpm with four beats a bar.
  return {
      .seed = 202,
      .bpm = 88,
      .tonic = 57,
      .scale = Scale::Minor,
      .verseChords = {0, 5, 2, 6},
      .chorusChords = {3, 6, 2, 5},
      .sevenths = true,
      .form = {{Part::Intro, 4}, {Part::Verse, 8}, {Part::Chorus, 8}, {Part::Outro, 4}},
      .swing = 0.35f,
      .melodyDensity = 0.45f,
      .arpStep = 2,
      .kick = "x......x..x.....",
      .backbeat = "....x.......x...",
      .hat = "x.o.x.o.x.o.x.oo",
      .perc = "..o.......o.....",
      .bass = "R......R..R..F..",
      .percDrum = Drum::Rim,
      .lead = {.timbre = Timbre::Fm, .amp = {.attack = 0.002f, .decay = 1.2f, .sustain = 0.0f, .release = 0.3f},
               .fmRatio = 1.0f, .fmIndex = 2.4f, .fmSustain = 0.3f, .fmDecay = 0.35f, .gain = 0.35f,
               .pan = -0.1f, .reverb = 0.35f, .echo = 0.3f},
      .pad = {.wave = Wave::Triangle, .voices = 2, .detuneCents = 6,
              .amp = {.attack = 0.8f, .decay = 1.0f, .sustain = 0.9f, .release = 0.6f}, .cutoff = 1800,
              .gain = 0.065f, .reverb = 0.5f},
      .bassPatch = {.wave = Wave::Sine, .amp = {.attack = 0.01f, .decay = 0.4f, .sustain = 0.7f, .release = 0.15f},
                    .cutoff = 800, .gain = 0.24f, .reverb = 0.02f},
      .arp = {.timbre = Timbre::Fm, .amp = {.attack = 0.002f, .decay = 0.4f, .sustain = 0.0f, .release = 0.2f},
              .fmRatio = 1.0f, .fmIndex = 1.2f, .fmDecay = 0.2f, .gain = 0.12f, .pan = 0.4f, .reverb = 0.3f,
              .echo = 0.2f},
      .room = {.size = 0.84f, .damping = 0.5f},
      .roomLevel = 0.7f,
      .echoFeedback = 0.4f,
      .drumLevel = 0.42f,
  };
}

// "music_3": a bouncy chiptune in F major at 128 bpm; a square lead with vibrato, octave-hopping
// triangle bass, fast arpeggios all through, four-on-the-floor kick and claps.
TrackStyle coinRush() {
  // The tempo sets what the short times must fit. At 128 bpm a sixteenth step lasts about 0.117 s,
  // so the arpeggio's 0.06 s decay falls to about 14 % within one step and fast notes stay
  // separate. The echo of half a beat comes to about 0.234 s. Both would need another look if the
  // bpm changed. The form is 36 bars, or 67.5 s at four beats a bar, and its second chorus is half
  // as long as the first.
  return {
      .seed = 303,
      .bpm = 128,
      .tonic = 65,
      .scale = Scale::Major,
      .verseChords = {0, 5, 1, 4},
      .chorusChords = {3, 4, 2, 5},
      .form = {{Part::Intro, 4}, {Part::Verse, 8}, {Part::Chorus, 8}, {Part::Verse, 8}, {Part::Chorus, 4},
               {Part::Outro, 4}},
      .melodyDensity = 0.8f,
      .leadOctave = 4,
      .arpInVerse = true,
      .kick = "x...x...x...x...",
      .backbeat = "....x.......x...",
      .hat = "o.x.o.x.o.x.o.x.",
      .perc = "...o...o...o..oo",
      .bass = "R.O.R.O.R.O.F.O.",
      .backbeatDrum = Drum::Clap,
      .lead = {.wave = Wave::Pulse25, .amp = {.attack = 0.003f, .decay = 0.2f, .sustain = 0.75f, .release = 0.06f},
               .cutoff = 6000, .vibratoHz = 5.5f, .vibratoCents = 15, .vibratoDelay = 0.15f, .gain = 0.2f,
               .reverb = 0.15f, .echo = 0.12f},
      .pad = {.wave = Wave::Square, .voices = 2, .detuneCents = 8,
              .amp = {.attack = 0.05f, .decay = 0.3f, .sustain = 0.6f, .release = 0.2f}, .cutoff = 1100,
              .gain = 0.05f, .reverb = 0.3f},
      .bassPatch = {.wave = Wave::Triangle, .amp = {.attack = 0.002f, .decay = 0.15f, .sustain = 0.8f, .release = 0.03f},
                    .cutoff = 3000, .gain = 0.27f, .reverb = 0.0f},
      .arp = {.wave = Wave::Pulse12, .amp = {.attack = 0.001f, .decay = 0.06f, .sustain = 0.0f, .release = 0.03f},
              .cutoff = 5000, .gain = 0.08f, .pan = 0.35f, .reverb = 0.15f},
      .room = {.size = 0.7f, .damping = 0.3f},
      .roomLevel = 0.45f,
      .echoBeats = 0.5f,
      .echoFeedback = 0.25f,
      .drumLevel = 0.32f,
  };
}

// "music_4": a slow, dreamy drift in D major at 76 bpm; sparse FM bells with long echoes over a
// wide detuned pad and major-seventh chords, soft sine bass, shaker and rim only.
TrackStyle cloudDrift() {
  // The drum rows are given other sounds here: the backbeat and the fills play the rim, the hat
  // row plays the shaker and the perc row plays the open hat, so a row's name does not tell which
  // drum is heard. The pad's 1.2 s attack spans about one and a half beats at 76 bpm; a chord
  // released sooner would fade from the level it had reached, not from full. The form is 24 bars,
  // or about 75.8 s at four beats a bar.
  return {
      .seed = 404,
      .bpm = 76,
      .tonic = 62,
      .scale = Scale::Major,
      .verseChords = {0, 3, 5, 4},
      .chorusChords = {1, 4, 0, 5},
      .sevenths = true,
      .form = {{Part::Intro, 4}, {Part::Verse, 8}, {Part::Chorus, 8}, {Part::Outro, 4}},
      .swing = 0.2f,
      .melodyDensity = 0.15f,
      .arpStep = 2,
      .kick = "x.........x.....",
      .backbeat = "........x.......",
      .hat = "x.o.x.o.x.o.x.o.",
      .perc = "......o.......o.",
      .bass = "R.......F.......",
      .backbeatDrum = Drum::Rim,
      .hatDrum = Drum::Shaker,
      .percDrum = Drum::OpenHat,
      .fillDrum = Drum::Rim,
      .lead = {.timbre = Timbre::Fm, .amp = {.attack = 0.002f, .decay = 1.8f, .sustain = 0.0f, .release = 0.5f},
               .fmRatio = 3.5f, .fmIndex = 1.6f, .fmSustain = 0.1f, .fmDecay = 0.6f, .gain = 0.28f,
               .reverb = 0.55f, .echo = 0.4f},
      .pad = {.wave = Wave::Saw, .voices = 3, .detuneCents = 14,
              .amp = {.attack = 1.2f, .decay = 1.0f, .sustain = 0.9f, .release = 0.7f}, .cutoff = 900,
              .gain = 0.1f, .reverb = 0.6f},
      .bassPatch = {.wave = Wave::Sine, .amp = {.attack = 0.08f, .decay = 1.0f, .sustain = 0.8f, .release = 0.3f},
                    .cutoff = 600, .gain = 0.19f, .reverb = 0.05f},
      .arp = {.timbre = Timbre::Pluck, .amp = {.attack = 0.002f, .decay = 1.0f, .sustain = 1.0f, .release = 0.3f},
              .cutoff = 3500, .pluckDecay = 2.0f, .pluckBrightness = 0.4f, .gain = 0.5f, .pan = -0.4f,
              .reverb = 0.4f, .echo = 0.3f},
      .room = {.size = 0.9f, .damping = 0.35f},
      .roomLevel = 0.8f,
      .echoFeedback = 0.45f,
      .drumLevel = 0.35f,
  };
}

}  // namespace

// The names are the keys that tell the tracks apart, so a new track needs a function above and an
// entry with its own name here.
const std::vector<MusicDesign>& gameMusic() {
  // The list is built on the first call and kept until the program ends, so the returned reference
  // stays valid and later calls cost no rebuilding. C++ guarantees that a local static is
  // initialised once even if several threads make the first call together.
  static const std::vector<MusicDesign> tracks = {
      {"music_1", sunnyLine()},
      {"music_2", eveningRails()},
      {"music_3", coinRush()},
      {"music_4", cloudDrift()},
  };
  return tracks;
}

}  // namespace rc::synth
