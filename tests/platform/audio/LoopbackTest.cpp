// The mix as heard: an OpenAL loopback device renders it into memory.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Clips.h"

namespace rc {
namespace {

constexpr int kRate = 44100;

// Root mean square of the next `seconds` of the mix.
float renderRms(AudioMixer& mixer, double seconds) {
  std::vector<float> stereo(static_cast<std::size_t>(seconds * kRate) * 2);
  EXPECT_TRUE(mixer.render(stereo));
  double sum = 0;
  for (float s : stereo) sum += double(s) * s;
  return static_cast<float>(std::sqrt(sum / stereo.size()));
}

// OpenAL ramps gain changes over a few milliseconds; this lets a change settle before measuring.
void settle(AudioMixer& mixer) { renderRms(mixer, 0.05); }

class Loopback : public ::testing::Test {
 protected:
  AudioMixer mixer{{.output = AudioOutput::Loopback, .loopbackSampleRate = kRate}};
};

TEST_F(Loopback, IsSilentUntilASoundIsPlayed) {
  ASSERT_FALSE(mixer.isNullOutput());
  auto source = mixer.createSource({.name = "tone", .clip = test::toneClip("tone", 1.0)});
  EXPECT_EQ(renderRms(mixer, 0.1), 0.0f);
  source->play();
  EXPECT_GT(renderRms(mixer, 0.1), 0.1f);
}

TEST_F(Loopback, StopsSoundingWhenTheClipEnds) {
  auto source = mixer.createSource({.name = "tone", .clip = test::toneClip("tone", 0.2)});
  source->play();
  EXPECT_GT(renderRms(mixer, 0.15), 0.1f);
  renderRms(mixer, 0.1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(renderRms(mixer, 0.1), 0.0f);
}

TEST_F(Loopback, GroupLevelsScaleTheirVoicesOnly) {
  auto music =
      mixer.createSource({.name = "music", .clip = test::toneClip("m", 2), .group = AudioGroup::Music});
  auto sfx = mixer.createSource({.name = "sfx", .clip = test::toneClip("s", 2)});
  music->play();
  float full = renderRms(mixer, 0.2);
  mixer.setFloat("musicVol", -6.0206f);
  settle(mixer);
  EXPECT_NEAR(renderRms(mixer, 0.2) / full, 0.5f, 0.02f);
  mixer.setFloat("musicVol", -80);
  settle(mixer);
  EXPECT_EQ(renderRms(mixer, 0.2), 0.0f);
  sfx->play();
  settle(mixer);
  EXPECT_NEAR(renderRms(mixer, 0.2) / full, 1.0f, 0.02f);
}

// The listener's volume multiplies with the group's level and survives a mute and back.
TEST_F(Loopback, AGroupVolumeScalesOnTopOfItsLevel) {
  auto music =
      mixer.createSource({.name = "music", .clip = test::toneClip("m", 2), .group = AudioGroup::Music});
  music->play();
  const float full = renderRms(mixer, 0.2);
  mixer.setGroupVolume(AudioGroup::Music, 0.5f);
  mixer.setFloat("musicVol", -6.0206f);
  settle(mixer);
  EXPECT_NEAR(renderRms(mixer, 0.2) / full, 0.25f, 0.02f);
  mixer.setFloat("musicVol", -80);
  mixer.setFloat("musicVol", 0);
  settle(mixer);
  EXPECT_NEAR(renderRms(mixer, 0.2) / full, 0.5f, 0.02f);
  mixer.setGroupVolume(AudioGroup::Music, 7.0f);
  EXPECT_EQ(mixer.groupVolume(AudioGroup::Music), 1.0f);
  EXPECT_EQ(mixer.groupVolume(AudioGroup::Sfx), 1.0f);
}

TEST_F(Loopback, AClipMadeLateIsHeardOnceItIsReady) {
  auto clip = test::pendingClip("music_1", 2.0);
  auto music = mixer.createSource({.name = "music_1", .clip = clip, .group = AudioGroup::Music});
  music->play();
  mixer.update(0.1);
  EXPECT_EQ(renderRms(mixer, 0.1), 0.0f);
  test::fillWithTone(*clip);
  mixer.update(0.1);
  EXPECT_GT(renderRms(mixer, 0.1), 0.1f);
}

}  // namespace
}  // namespace rc
