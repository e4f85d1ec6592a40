#pragma once
// A piece of music as the renderer plays it: instruments, timed notes and drum hits, and the
// room and echo they share. The composer writes these; times are in seconds.
//
//   synth::Song song{.seconds = 64, .instruments = {lead, pad, bass}};
//   song.notes.push_back({.start = 0.5, .seconds = 0.25, .midi = 72, .velocity = 0.8f, .instrument = 0});
//   song.drums.push_back({.start = 0, .drum = synth::Drum::Kick, .velocity = 1});

#include <vector>

#include "platform/audio/synth/DrumKit.h"
#include "platform/audio/synth/Patch.h"
#include "platform/audio/synth/Reverb.h"

namespace rc::synth {

struct SongNote {
  double start = 0;
  double seconds = 0.25;  ///< held time (the release rings on after it)
  float midi = 60;
  float velocity = 1;
  int instrument = 0;  ///< index into `Song::instruments`
};

struct DrumHit {
  double start = 0;
  Drum drum = Drum::Kick;
  float velocity = 1;
};

struct Song {
  double seconds = 60;  ///< the length of the rendered piece
  std::vector<Patch> instruments{};
  std::vector<SongNote> notes{};
  std::vector<DrumHit> drums{};
  float drumLevel = 0.5f;
  float drumReverb = 0.08f;  ///< drums' send to the room
  ReverbShape room{};
  float roomLevel = 0.6f;
  double echoSeconds = 0.375;
  float echoFeedback = 0.35f;
  double fadeOutSeconds = 2.5;  ///< the end fades out over this time
};

}  // namespace rc::synth
