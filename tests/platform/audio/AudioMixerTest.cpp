/*
 * Tests the mixer's levels, play records and voice timing, mostly on the null output, which makes
 * no sound. Time there moves on through update, so advance sets exactly how far a voice has
 * played. Sources come from the mixer, and their plays are recorded in played() even if the clip
 * is pending or failed. Where warnings matter, a log::Capture set up before the mixer counts them.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Clips.h"
#include "platform/audio/NullBackend.h"
#include "platform/log/Log.h"

namespace rc {
namespace {

using test::pendingClip;
using test::toneClip;

constexpr double kFrame = 1.0 / 100;

// Adding 0.5 before the cast rounds to the nearest whole number of steps; a quotient just under a
// whole number, such as 29.999 for 0.3 seconds, would otherwise lose one.
void advance(AudioMixer& mixer, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) mixer.update(kFrame);
}

TEST(AudioMixer, ExposesTheTwoGroupLevelsInDecibels) {
  AudioMixer mixer({.output = AudioOutput::Null, .sfxVol = -6});
  EXPECT_EQ(mixer.getFloat("musicVol"), 0.0f);
  EXPECT_EQ(mixer.getFloat("sfxVol"), -6.0f);
  EXPECT_TRUE(mixer.setFloat("musicVol", -80));
  EXPECT_EQ(mixer.getFloat("musicVol"), -80.0f);
  // A level below the floor is accepted and held at -80, so the call still returns true.
  EXPECT_TRUE(mixer.setFloat("sfxVol", -300));
  EXPECT_EQ(mixer.getFloat("sfxVol"), -80.0f);
}

TEST(AudioMixer, RefusesAnUnknownParameterWithAWarning) {
  log::Capture capture;
  AudioMixer mixer({.output = AudioOutput::Null});
  EXPECT_FALSE(mixer.setFloat("masterVol", -10));
  EXPECT_FALSE(mixer.getFloat("masterVol").has_value());
  // Two calls used the unknown name, yet one warning is expected in total.
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_TRUE(capture.contains("masterVol"));
  EXPECT_EQ(mixer.getFloat("musicVol"), 0.0f);
}

TEST(AudioMixer, RecordsEveryPlayWithNameVolumePitchAndGroup) {
  AudioMixer mixer({.output = AudioOutput::Null});
  auto music = mixer.createSource({.name = "music_2", .clip = toneClip("m", 1), .group = AudioGroup::Music});
  // No group is given here, and the record below shows that the source then belongs to Sfx.
  auto coin = mixer.createSource({.name = "coin_1", .clip = toneClip("c", 0.2), .volume = 0.7f});
  // Set after the source was made, so the record must take the pitch in force at the time of the
  // play.
  coin->setPitch(1.04f);
  music->play();
  coin->play();
  coin->play();
  // Playing the same source twice adds two records; they stand in play order, the music first.
  ASSERT_EQ(mixer.played().size(), 3u);
  const PlayRecord& first = mixer.played()[0];
  EXPECT_EQ(first.name, "music_2");
  EXPECT_EQ(first.group, AudioGroup::Music);
  const PlayRecord& last = mixer.played()[2];
  EXPECT_EQ(last.name, "coin_1");
  EXPECT_FLOAT_EQ(last.volume, 0.7f);
  EXPECT_FLOAT_EQ(last.pitch, 1.04f);
  EXPECT_EQ(last.group, AudioGroup::Sfx);
}

// One playback of a one-second clip, with both times in mixer seconds counted from play(). Pitch
// divides the duration: 2.0 ends the clip after 0.5 seconds and 0.5 after 2.
struct PlaybackCase {
  const char* what;
  float pitch;
  bool loop;
  double stillPlayingAt;
  double stoppedAt;  // negative: never stops
  bool streamed = false;
};

class NullOutputPlayback : public ::testing::TestWithParam<PlaybackCase> {};

TEST_P(NullOutputPlayback, EndsWhenTheClipIsOverAtItsPitch) {
  const PlaybackCase& c = GetParam();
  AudioMixer mixer({.output = AudioOutput::Null});
  auto source =
      mixer.createSource({.name = "s", .clip = c.streamed ? test::streamedToneClip("s", 1.0) : toneClip("s", 1.0),
                          .pitch = c.pitch, .loop = c.loop});
  source->play();
  advance(mixer, c.stillPlayingAt);
  EXPECT_TRUE(source->isPlaying());
  // Ten more seconds are ten lengths of the clip at pitch 1, so a voice still playing then has
  // looped, and stop() has to end it.
  if (c.stoppedAt < 0) {
    advance(mixer, 10);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
  } else {
    // The mixer already stands at stillPlayingAt, so just the difference is added.
    advance(mixer, c.stoppedAt - c.stillPlayingAt);
    EXPECT_FALSE(source->isPlaying());
  }
}

// The times lie 0.05 seconds, or five steps, on either side of the expected end. The text in what
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NullOutputPlayback,
                         ::testing::Values(PlaybackCase{"normal", 1.0f, false, 0.95, 1.05},
                                           PlaybackCase{"octaveUp", 2.0f, false, 0.45, 0.55},
                                           PlaybackCase{"slow", 0.5f, false, 1.95, 2.05},
                                           PlaybackCase{"looping", 1.0f, true, 0.5, -1},
                                           PlaybackCase{"streamed", 1.0f, false, 0.95, 1.05, true},
                                           PlaybackCase{"streamedLooping", 1.0f, true, 0.5, -1, true}),
                         [](const auto& info) { return info.param.what; });

// The second play comes at 0.4, so the half-second clip now ends at 0.9: it still sounds at 0.8,
// where an unrestarted one would be over, and has stopped at 1.0.
TEST(AudioMixer, PlayingAVoiceAgainRestartsItFromTheBeginning) {
  AudioMixer mixer({.output = AudioOutput::Null});
  auto coin = mixer.createSource({.name = "coin_1", .clip = toneClip("c", 0.5)});
  coin->play();
  advance(mixer, 0.4);
  coin->play();
  advance(mixer, 0.4);
  EXPECT_TRUE(coin->isPlaying());
  advance(mixer, 0.2);
  EXPECT_FALSE(coin->isPlaying());
}

// The voice's clock runs while its clip is pending. Made ready at 0.6, the one-second clip still
// plays at 0.9 and is over at 1.1; started from its beginning it would last until 1.6. The late
// start adds no second play record.
TEST(AudioMixer, StartsAClipMadeLateWhereItWouldBeHadItBeenReady) {
  AudioMixer mixer({.output = AudioOutput::Null});
  auto clip = pendingClip("music_1", 1.0);
  auto music = mixer.createSource({.name = "music_1", .clip = clip, .group = AudioGroup::Music});
  music->play();
  advance(mixer, 0.6);
  EXPECT_TRUE(music->isPlaying());
  test::fillWithTone(*clip);
  advance(mixer, 0.3);
  EXPECT_TRUE(music->isPlaying());
  advance(mixer, 0.2);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(mixer.played().size(), 1u);
}

TEST(AudioMixer, DropsAClipMadeAfterItWouldHaveEnded) {
  AudioMixer mixer({.output = AudioOutput::Null});
  auto clip = pendingClip("late", 0.5);
  auto source = mixer.createSource({.name = "late", .clip = clip});
  source->play();
  advance(mixer, 0.7);
  test::fillWithTone(*clip);
  // The clip would have ended at 0.5 and is filled at 0.7; this update lets the mixer find it
  // ready and drop the voice.
  mixer.update(kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioMixer, PlaysAFailedClipAsSilenceWithoutAWarning) {
  log::Capture capture;
  AudioMixer mixer({.output = AudioOutput::Null});
  auto clip = pendingClip("broken", 1.0);
  // Until the next update the mixer has not dealt with the failed clip, which is why isPlaying is
  // checked after one.
  clip->markFailed();
  auto source = mixer.createSource({.name = "broken", .clip = clip});
  source->play();
  mixer.update(kFrame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer.played().size(), 1u);
  EXPECT_EQ(capture.warnings(), 0);
}

TEST(AudioMixer, KeepsOnlyTheLatestPlayRecords) {
  AudioMixer mixer({.output = AudioOutput::Null});
  auto click = mixer.createSource({.name = "click_1", .clip = toneClip("c", 0.05)});
  for (int i = 0; i < 5000; ++i) click->play();
  // The record list is capped at 4096, so 904 of the 5000 plays are no longer in it.
  EXPECT_EQ(mixer.played().size(), 4096u);
}

TEST(AudioMixer, SystemOutputWithoutADeviceWarnsOnceAndGoesOnSilently) {
  log::Capture capture;
  AudioMixer mixer({.output = AudioOutput::System});
  auto source = mixer.createSource({.name = "coin_1", .clip = toneClip("c", 0.2)});
  source->play();
  mixer.update(kFrame);
  // Whether a device exists depends on the machine, so both outcomes pass, each with its own
  // warning count.
  if (mixer.isNullOutput()) {
    EXPECT_EQ(capture.warnings(), 1);
    EXPECT_TRUE(capture.contains("no output device"));
  } else {
    EXPECT_EQ(capture.warnings(), 0);
  }
  EXPECT_EQ(mixer.played().size(), 1u);
}

// An output whose device can be pulled out by the test.
class UnpluggableOutput final : public AudioBackend {
 public:
  // Keeps a pointer to the test's flag without owning it, so the flag must outlive the mixer that
  // holds this output.
  explicit UnpluggableOutput(bool* plugged) : plugged_(plugged) {}
  void addVoice(int id) override { inner_.addVoice(id); }
  void removeVoice(int id) override { inner_.removeVoice(id); }
  void setClip(int id, const std::shared_ptr<const AudioClip>& clip) override { inner_.setClip(id, clip); }
  void setLoop(int id, bool loop) override { inner_.setLoop(id, loop); }
  void setGain(int id, float gain) override { inner_.setGain(id, gain); }
  void setPitch(int id, float pitch) override { inner_.setPitch(id, pitch); }
  void start(int id, double offset) override { inner_.start(id, offset); }
  void stop(int id) override { inner_.stop(id); }
  bool isPlaying(int id) const override { return inner_.isPlaying(id); }
  // Reads the flag afresh at each call, so the test can cut the connection in the middle of
  // playback.
  bool connected() const override { return *plugged_; }
  void advance(double seconds) override { inner_.advance(seconds); }
  bool render(std::span<float>) override { return false; }

 private:
  bool* plugged_;
  // Does the voice keeping and timing, so this output differs from a null one mainly in what
  // connected() reports.
  NullBackend inner_;
};

TEST(AudioMixer, LosingTheDeviceWhilePlayingWarnsOnceAndTheVoicesGoOn) {
  log::Capture capture;
  bool plugged = true;
  AudioMixer mixer(std::make_unique<UnpluggableOutput>(&plugged), {});
  auto music = mixer.createSource({.name = "music_1", .clip = toneClip("m", 5), .loop = true});
  music->play();
  mixer.update(kFrame);
  EXPECT_FALSE(mixer.isNullOutput());
  plugged = false;
  // Fifty updates run with the device gone, and the loss must still be reported just once.
  advance(mixer, 0.5);
  EXPECT_TRUE(mixer.isNullOutput());
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_TRUE(capture.contains("output device was lost"));
  music->play();
  EXPECT_TRUE(music->isPlaying());
  // The play made before the loss keeps its record, and the one made after it is added.
  EXPECT_EQ(mixer.played().size(), 2u);
  EXPECT_TRUE(mixer.setFloat("musicVol", -80));
}

TEST(AudioMixer, ASourceOutlivingItsMixerStaysSafe) {
  std::unique_ptr<AudioSource> source;
  {
    AudioMixer mixer({.output = AudioOutput::Null});
    source = mixer.createSource({.name = "s", .clip = toneClip("s", 0.3)});
  }
  // The mixer was destroyed at the end of the block above, so the source must handle play() and
  // isPlaying() without it.
  source->play();
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace rc
