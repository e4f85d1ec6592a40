/*
 * Checks that a clip takes its length from its definition alone, and that its samples must fit
 * that definition before it becomes ready.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Clips.h"

namespace rc {
namespace {

TEST(AudioClip, KnowsItsLengthBeforeItsSamplesExist) {
  AudioClip clip({.name = "music_1", .sampleRate = 32000, .channels = 2, .frames = 32000 * 61});
  EXPECT_EQ(clip.state(), ClipState::Pending);
  EXPECT_DOUBLE_EQ(clip.length(), 61.0);
  EXPECT_TRUE(clip.samples().empty());
}

TEST(AudioClip, ConvertsFloatSamplesAndClipsThoseBeyondFullScale) {
  AudioClip clip({.name = "c", .sampleRate = 100, .channels = 1, .frames = 4});
  const float samples[] = {0.0f, 0.5f, -1.5f, 2.0f};
  // The last two values are held to -1 and 1 before scaling, so the negative end is -32767 and not
  // -32768.
  ASSERT_TRUE(clip.setSamples(samples));
  EXPECT_EQ(clip.state(), ClipState::Ready);
  auto out = clip.samples();
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 16384);
  EXPECT_EQ(out[2], -32767);
  EXPECT_EQ(out[3], 32767);
}

TEST(AudioClip, FailsWhenTheSampleCountDoesNotMatchItsLength) {
  AudioClip clip({.name = "c", .sampleRate = 100, .channels = 2, .frames = 3});
  // 3 frames of 2 channels need 6 values, so 3 are refused.
  EXPECT_FALSE(clip.setSamples(std::vector<std::int16_t>(3)));
  EXPECT_EQ(clip.state(), ClipState::Failed);
  EXPECT_TRUE(clip.samples().empty());
  EXPECT_DOUBLE_EQ(clip.length(), 0.03);
}

}  // namespace
}  // namespace rc
