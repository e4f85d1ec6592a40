#pragma once
// Writes a Song from a TrackStyle: chords voiced for the pad, a bass line from the style's
// pattern, arpeggios, drums with fills, and a melody built the way simple songs are: a two-bar
// motif, repeated over the changing chords (its strong beats moved to chord tones), answered
// by a varied second half, and closed with a cadence at the end of each phrase.
//
//   synth::Song song = synth::composeSong(style);
//   double seconds = song.seconds;  // the form's bars at the style's tempo
//
// The same style always gives the same song.

#include "platform/audio/synth/Song.h"
#include "platform/audio/synth/TrackStyle.h"

namespace rc::synth {

/// The instruments of a composed song, in this order.
enum Instrument { kLead = 0, kPad = 1, kBass = 2, kArp = 3 };

Song composeSong(const TrackStyle& style);

/// The length in seconds of the song `composeSong` makes from `style`.
double songSeconds(const TrackStyle& style);

}  // namespace rc::synth
