// The mix as heard: an OpenAL loopback device renders it into memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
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

// A pending stereo clip of `frames` at the loopback's rate.
std::shared_ptr<AudioClip> stereoClip(std::size_t frames) {
  return std::make_shared<AudioClip>(
      AudioClipDef{.name = "track", .sampleRate = kRate, .channels = 2, .frames = frames});
}

// Sample `i` of the test pattern, which differs from its neighbours (and repeats only every
// 60,000 samples, so a reader that went on past a loop's end would show).
std::int16_t patternAt(std::size_t i) { return static_cast<std::int16_t>((i * 7919) % 60000 - 30000); }

// A long clip either holds its samples whole or is streamed, made by a reader as it plays.
enum class ClipForm { Held, Read };

// Makes the clip ready with the pattern, in the given form.
void fillWithPattern(AudioClip& clip, ClipForm form) {
  if (form == ClipForm::Read) {
    clip.setStream([] {
      return [next = std::size_t{0}](std::span<std::int16_t> out) mutable {
        for (std::int16_t& s : out) s = patternAt(next++);
      };
    });
    return;
  }
  std::vector<std::int16_t> samples(clip.frames() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = patternAt(i);
  clip.setSamples(std::move(samples));
}

// The mix as OpenAL makes it from 16-bit samples at unit gain and the device's own rate.
float heard(std::int16_t sample) { return sample / 32768.0f; }

class LoopbackStream : public Loopback, public ::testing::WithParamInterface<ClipForm> {
 protected:
  std::shared_ptr<AudioClip> patternClip(std::size_t frames) {
    auto clip = stereoClip(frames);
    fillWithPattern(*clip, GetParam());
    return clip;
  }
};

// A track is fed to OpenAL a few short buffers at a time; what is heard is still every sample
// of the clip in order (rendered here in one long call, across many refills), then silence.
TEST_P(LoopbackStream, ALongClipIsStreamedSampleForSampleAndEndsInSilence) {
  const std::size_t samples = kRate * 3;
  auto clip = patternClip(samples / 2);
  auto source = mixer.createSource({.name = "track", .clip = clip, .group = AudioGroup::Music});
  source->play();
  std::vector<float> stereo(samples + 2 * 4096);
  mixer.render(stereo);
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < samples; ++i) wrong += stereo[i] != heard(patternAt(i));
  EXPECT_EQ(wrong, 0u);
  EXPECT_TRUE(std::all_of(stereo.begin() + samples, stereo.end(), [](float s) { return s == 0; }));
  EXPECT_FALSE(source->isPlaying());
}

// Looping starts the stream over with no gap; a clip made late starts where it would be by then.
TEST_P(LoopbackStream, ALoopingStreamWrapsAndALateOneStartsAtItsOffset) {
  const std::size_t samples = kRate * 2;
  auto looped = patternClip(samples / 2);
  auto source = mixer.createSource({.name = "track", .clip = looped, .loop = true});
  source->play();
  std::vector<float> stereo(samples * 5 / 2);
  mixer.render(stereo);
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < stereo.size(); ++i) wrong += stereo[i] != heard(patternAt(i % samples));
  EXPECT_EQ(wrong, 0u);
  EXPECT_TRUE(source->isPlaying());
  source->stop();

  auto late = stereoClip(kRate * 2);
  auto waiting = mixer.createSource({.name = "late", .clip = late});
  waiting->play();
  mixer.update(0.5);
  fillWithPattern(*late, GetParam());
  mixer.update(0);
  std::vector<float> start(2 * 64);
  mixer.render(start);
  for (std::size_t i = 0; i < start.size(); ++i) ASSERT_EQ(start[i], heard(patternAt(kRate + i))) << i;
}

// The music group's level and volume reach a streamed voice as they reach any other.
TEST_P(LoopbackStream, MuteAndVolumeApplyToAStreamedVoice) {
  auto clip = patternClip(kRate * 2);
  auto source = mixer.createSource({.name = "track", .clip = clip, .group = AudioGroup::Music});
  source->play();
  const float full = renderRms(mixer, 0.2);
  mixer.setGroupVolume(AudioGroup::Music, 0.5f);
  settle(mixer);
  EXPECT_NEAR(renderRms(mixer, 0.2) / full, 0.5f, 0.02f);
  mixer.setFloat("musicVol", -80);
  settle(mixer);
  EXPECT_EQ(renderRms(mixer, 0.2), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Forms, LoopbackStream, ::testing::Values(ClipForm::Held, ClipForm::Read),
                         [](const auto& info) { return info.param == ClipForm::Held ? "Held" : "Read"; });

}  // namespace
}  // namespace rc
