/*
 * Checks how AudioManager finds sounds by name, keeps one voice per entry, varies volume and
 * pitch, and copes with a duplicate name, a second manager or no mixer. A test builds a Session,
 * then the store, then the manager, and runs one frame before its first Play. Results are read
 * from the mixer's play records and from the fixture's captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/AudioScene.h"

namespace rc {
namespace {

using test::AudioGame;
using test::Session;
using test::silentClip;

// Lookup by name is exact: Coin_1 differs from the table's coin_1 only in case and still counts as
// missing. Play, Get and Stop add one warning each, so the total of three rules out any other.
TEST_F(AudioGame, AMissingNameLogsTheWarningAndPlaysOrStopsNothing) {
  Session session;
  session.createStore();
  AudioManager& audio = session.createManager();
  session.run(test::kFrame);
  audio.Play("coin_2");
  EXPECT_EQ(audio.Get("Coin_1"), nullptr);
  audio.Stop("release");
  EXPECT_EQ(log_.count("Sound: coin_2 not found!"), 1);
  EXPECT_EQ(log_.count("Sound: Coin_1 not found!"), 1);
  EXPECT_EQ(log_.count("Sound: release not found!"), 1);
  EXPECT_EQ(log_.warnings(), 3);
  EXPECT_TRUE(session.mixer.played().empty());
}

// The second play comes with 0.1 s of the 0.3 s clip left. The last check falls 0.34 s after it,
// when the restarted clip is over. The two sources counted belong to the table's two entries, so a
// repeated play must not add a third.
TEST_F(AudioGame, ASecondCoinRestartsTheOneVoiceInsteadOfLayeringACopy) {
  Session session;
  session.createStore();
  AudioManager& audio = session.createManager();
  session.run(test::kFrame);
  audio.Play("coin_1");
  session.run(0.2);
  audio.Play("coin_1");
  session.run(0.2);
  const auto& voice = audio.Get("coin_1")->source;
  EXPECT_TRUE(voice->isPlaying());  // 0.4 s after the first play of a 0.3 s clip: restarted
  session.run(0.14);
  EXPECT_FALSE(voice->isPlaying());  // no second copy rings on
  EXPECT_EQ(session.plays("coin_1"), 2);
  EXPECT_EQ(std::count_if(audio.sounds.begin(), audio.sounds.end(), [](const Sound& s) { return s.source; }),
            2);
}

// A variance is the full width of the range as a fraction of the base value, half of it on either
// side: 0.75 with 0.1 gives 0.7125 to 0.7875.
struct VarianceCase {
  const char* what;
  float volume, volumeVariance, pitch, pitchVariance;
};

class PlayVariance : public AudioGame, public testing::WithParamInterface<VarianceCase> {};

TEST_P(PlayVariance, EveryPlayStaysWithinTheBoundsAndSpreadsOverThem) {
  const VarianceCase& c = GetParam();
  Session session;
  session.createStore();
  AudioManager& audio = session.createManager({{.name = "coin_1",
                                                .clip = silentClip("coin_1", 0.3),
                                                .volume = c.volume,
                                                .volumeVariance = c.volumeVariance,
                                                .pitch = c.pitch,
                                                .pitchVariance = c.pitchVariance}});
  session.run(test::kFrame);
  for (int i = 0; i < 2000; ++i) audio.Play("coin_1");
  float lowVolume = 10, highVolume = 0, lowPitch = 10, highPitch = 0;
  for (const PlayRecord& play : session.mixer.played()) {
    lowVolume = std::min(lowVolume, play.volume);
    highVolume = std::max(highVolume, play.volume);
    lowPitch = std::min(lowPitch, play.pitch);
    highPitch = std::max(highPitch, play.pitch);
  }
  const float volumeSpread = c.volume * c.volumeVariance / 2, pitchSpread = c.pitch * c.pitchVariance / 2;
  // Absorbs float rounding, which matters most in the fixed case, where the spread is 0 and both
  // bounds meet.
  const float slack = 1e-5f;
  EXPECT_GE(lowVolume, c.volume - volumeSpread - slack);
  EXPECT_LE(highVolume, c.volume + volumeSpread + slack);
  EXPECT_GE(lowPitch, c.pitch - pitchSpread - slack);
  EXPECT_LE(highPitch, c.pitch + pitchSpread + slack);
  // Over 2000 plays the draws reach close to both bounds.
  EXPECT_LE(lowVolume, c.volume - 0.9f * volumeSpread + slack);
  // If draws are uniform, 5 % of them land above this mark, so 2000 plays that all miss it point
  // to too narrow a range.
  EXPECT_GE(highVolume, c.volume + 0.9f * volumeSpread - slack);
  EXPECT_LE(lowPitch, c.pitch - 0.9f * pitchSpread + slack);
  EXPECT_GE(highPitch, c.pitch + 0.9f * pitchSpread - slack);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayVariance,
                         testing::Values(VarianceCase{"defaults", 0.75f, 0.1f, 1.0f, 0.1f},
                                         VarianceCase{"wide", 0.5f, 0.4f, 1.2f, 0.3f},
                                         VarianceCase{"fixed", 0.6f, 0.0f, 0.8f, 0.0f}),
                         [](const auto& info) { return info.param.what; });

TEST_F(AudioGame, VolumeAndPitchAreDrawnIndependently) {
  Session session;
  session.createStore();
  AudioManager& audio = session.createManager();
  session.run(test::kFrame);
  for (int i = 0; i < 200; ++i) audio.Play("coin_1");
  // The default entry: volume 0.75 and pitch 1, each times its own draw from [0.95, 1.05].
  const auto& played = session.mixer.played();
  ASSERT_EQ(played.size(), 200u);
  std::vector<float> volume, pitch;
  for (const PlayRecord& play : played) {
    // Dividing by the base volume centres both series on 1, so one bound of 0.05 fits them.
    volume.push_back(play.volume / 0.75f);
    pitch.push_back(play.pitch);
  }
  const auto mean = [](const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); };
  const double mv = mean(volume), mp = mean(pitch);
  // Plain sums, not averages: the number of plays cancels out in the correlation.
  double covariance = 0, vv = 0, vp = 0;
  for (std::size_t i = 0; i < played.size(); ++i) {
    EXPECT_NEAR(volume[i], 1.0f, 0.05f + 1e-5f);
    EXPECT_NEAR(pitch[i], 1.0f, 0.05f + 1e-5f);
    covariance += (volume[i] - mv) * (pitch[i] - mp);
    vv += (volume[i] - mv) * (volume[i] - mv);
    vp += (pitch[i] - mp) * (pitch[i] - mp);
  }
  // Both vary over their range (a uniform draw's spread is 0.1 / sqrt(12) ≈ 0.029), and the one
  // does not follow the other: one shared draw for both would give a correlation of 1.
  EXPECT_GT(std::sqrt(vv / played.size()), 0.02);
  EXPECT_GT(std::sqrt(vp / played.size()), 0.02);
  // For 200 independent pairs the correlation scatters around 0 by about 1 / sqrt(200) ≈ 0.07, so
  // 0.3 leaves room for chance.
  EXPECT_LT(std::abs(covariance / std::sqrt(vv * vp)), 0.3);
}

// With no variance the recorded volume tells which entry sounded: 0.2 for the first, 0.9 for the
// second.
TEST_F(AudioGame, OfTwoEntriesWithTheSameNameOnlyTheFirstIsEverPlayed) {
  Session session;
  session.createStore();
  auto first = silentClip("first", 0.3), second = silentClip("second", 0.3);
  AudioManager& audio =
      session.createManager({{.name = "coin_1", .clip = first, .volume = 0.2f, .volumeVariance = 0},
                             {.name = "coin_1", .clip = second, .volume = 0.9f, .volumeVariance = 0}});
  session.run(test::kFrame);
  for (int i = 0; i < 5; ++i) audio.Play("coin_1");
  EXPECT_EQ(audio.Get("coin_1")->clip, first);
  for (const PlayRecord& play : session.mixer.played()) EXPECT_FLOAT_EQ(play.volume, 0.2f);
  EXPECT_FALSE(audio.sounds[1].source->isPlaying());
}

TEST_F(AudioGame, ASecondManagerRemovesItsOwnObjectAndTheFirstLivesOn) {
  Session session;
  session.createStore();
  AudioManager& first = session.createManager();
  AudioManager& second = session.createManager();
  EXPECT_EQ(AudioManager::inst(), &first);
  // Read before the frame runs; afterwards only the first manager is used.
  EXPECT_TRUE(second.isDestroyed());
  session.run(test::kFrame);
  EXPECT_EQ(session.world.find("AudioManager"), &first.gameObject());
}

TEST_F(AudioGame, WithoutAMixerTheManagerWarnsOnceAndPlaysSilently) {
  Session session;
  session.createStore();
  AudioManager* audio = nullptr;
  // Built by hand because createManager would set audiomix to the session's mixer.
  session.world.instantiate(Template{"AudioManager", [&](GameObject& root) {
                                       audio = &root.addComponent<AudioManager>();
                                       audio->sounds = test::basicSounds();
                                     }});
  session.run(test::kFrame);
  audio->Play("coin_1");
  audio->MuteMusic();
  EXPECT_EQ(log_.warnings(), 1);
  EXPECT_TRUE(log_.contains("no audio mixer"));
}

}  // namespace
}  // namespace rc
