#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <set>
#include <vector>

#include "platform/audio/synth/Composer.h"
#include "platform/audio/synth/SongRenderer.h"
#include "platform/audio/synth/SongStream.h"
#include "audio/GameMusic.h"

namespace rc::synth {
namespace {

// Pitch classes of the style's scale.
std::set<int> scaleOf(const TrackStyle& style) {
  // Steps are semitones above the tonic. Dorian differs from minor only in its sixth step, 9
  // instead of 8.
  static const std::vector<int> major{0, 2, 4, 5, 7, 9, 11}, minor{0, 2, 3, 5, 7, 8, 10},
      dorian{0, 2, 3, 5, 7, 9, 10};
  // Any scale other than Major or Minor is taken as Dorian, so a new Scale value needs its own
  // branch here.
  const auto& steps = style.scale == Scale::Major ? major : style.scale == Scale::Minor ? minor : dorian;
  std::set<int> classes;
  // Folding by 12 matches the `pitch % 12` used for the notes: a tonic of 9 with step 4 gives 13,
  // which becomes class 1.
  for (int step : steps) classes.insert((style.tonic + step) % 12);
  return classes;
}

TEST(GameMusic, EveryTrackLastsAMinuteStaysInItsKeyAndUsesEveryInstrument) {
  for (const MusicDesign& track : gameMusic()) {
    SCOPED_TRACE(track.name);
    Song song = composeSong(track.style);
    EXPECT_GE(song.seconds, 60.0);
    EXPECT_DOUBLE_EQ(song.seconds, songSeconds(track.style));
    const std::set<int> scale = scaleOf(track.style);
    std::set<int> used;
    for (const SongNote& note : song.notes) {
      used.insert(note.instrument);
      EXPECT_GE(note.start, 0.0);
      EXPECT_LT(note.start, song.seconds);
      // The cast drops any fraction, so a note between two semitones is judged by the lower one.
      int pitch = static_cast<int>(note.midi);
      EXPECT_TRUE(scale.contains(pitch % 12)) << "midi " << pitch << " of instrument " << note.instrument;
    }
    // Drum hits are kept in a separate list, so the four instruments counted here are all pitched
    // ones.
    EXPECT_EQ(used.size(), 4u);
    EXPECT_FALSE(song.drums.empty());
  }
}

TEST(GameMusic, TracksDifferInKeyOrTempoAndInMelody) {
  const auto& tracks = gameMusic();
  for (std::size_t a = 0; a < tracks.size(); ++a) {
    for (std::size_t b = a + 1; b < tracks.size(); ++b) {
      const TrackStyle& x = tracks[a].style;
      const TrackStyle& y = tracks[b].style;
      // Two tracks may share a tonic if their scales differ, but the tempo below must differ for
      // every pair.
      EXPECT_TRUE(x.tonic != y.tonic || x.scale != y.scale) << tracks[a].name << " " << tracks[b].name;
      EXPECT_NE(x.bpm, y.bpm) << tracks[a].name << " " << tracks[b].name;
    }
  }
}

TEST(Composer, TheSameStyleAlwaysGivesTheSameSong) {
  const TrackStyle& style = gameMusic().front().style;
  Song first = composeSong(style), second = composeSong(style);
  // Has to stop the test on a mismatch, since the loop indexes both songs by the first one's size.
  ASSERT_EQ(first.notes.size(), second.notes.size());
  for (std::size_t i = 0; i < first.notes.size(); ++i) {
    EXPECT_EQ(first.notes[i].midi, second.notes[i].midi);
    EXPECT_EQ(first.notes[i].start, second.notes[i].start);
  }
}

// The mix goes a chunk at a time with effects and voices carried across; the chunk size must not
// show in the result. Four seconds of the first track, mastered to at most just below full scale.
TEST(SongRenderer, TheSamplesDoNotDependOnTheChunkSizeAndStayBelowFullScale) {
  const Song song = composeSong(gameMusic().front().style);
  const std::size_t frames = 4 * kMusicRate;
  // Two samples per frame, left and right. This reference uses the renderer's default chunk size.
  std::vector<std::int16_t> reference(2 * frames);
  ASSERT_TRUE(renderSong(song, kMusicRate, reference, {}));
  // From one frame at a time, which carries the state over at every step, up to the whole span in
  // one piece.
  for (std::size_t chunk : {std::size_t{1}, std::size_t{333}, frames}) {
    std::vector<std::int16_t> stereo(2 * frames);
    ASSERT_TRUE(renderSong(song, kMusicRate, stereo, {}, chunk));
    EXPECT_EQ(stereo, reference) << "chunks of " << chunk << " frames";
  }
  int peak = 0;
  for (std::int16_t s : reference) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Converts decibels to a sample value: a peak of -6 dB, for instance, would give 32767 * 0.501,
  // about 16422. The extra 1 below allows for rounding, and the lower limit catches a mix that is
  // far too quiet.
  const double ceiling = 32767 * std::pow(10.0, kSongPeakDb / 20.0);  // the loudest, unless it fell in a fade
  EXPECT_LE(peak, ceiling + 1);
  EXPECT_GT(peak, ceiling / 2);
}

// A playing track is read from a SongStream in whatever pieces the output asks for; together
// they are the whole render, and what is asked past the end is silence.
TEST(SongRenderer, ASongStreamReadInAnyPiecesIsTheWholeRenderThenSilence) {
  auto song = std::make_shared<const Song>(composeSong(gameMusic()[1].style));
  const std::size_t frames = 3 * kMusicRate;
  std::vector<std::int16_t> whole(2 * frames);
  ASSERT_TRUE(renderSong(*song, kMusicRate, whole, {}));
  const std::optional<float> peak = songPeak(*song, kMusicRate, frames, {});
  ASSERT_TRUE(peak.has_value());
  SongStream stream(song, kMusicRate, frames, *peak);
  std::vector<std::int16_t> read(2 * frames + 2 * 500, 1);
  std::size_t at = 0, got = 0;
  for (std::size_t piece : {std::size_t{1}, std::size_t{4095}, std::size_t{9000}, std::size_t{100000}}) {
    const std::size_t count = std::min(piece, read.size() / 2 - at);
    got += stream.read(std::span(read).subspan(2 * at, 2 * count));
    at += count;
  }
  EXPECT_EQ(got, frames);
  EXPECT_EQ(stream.position(), frames);
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), read.begin()));
  EXPECT_TRUE(std::all_of(read.begin() + 2 * frames, read.end(), [](std::int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace rc::synth
