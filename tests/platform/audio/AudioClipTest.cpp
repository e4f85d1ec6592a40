/*
 * Checks how a clip moves between its states. It starts Pending with a length known from its
 * definition, and becomes Ready through setSamples or setStream, or Failed when what it is given
 * does not fit. A streamed clip keeps no samples but hands out a factory of readers, and
 * dropSamples takes it back to Pending.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Clips.h"

namespace rc {
namespace {

TEST(AudioClip, KnowsItsLengthBeforeItsSamplesExist) {
  // A frame covers both channels, so the length is 32000 * 61 / 32000 = 61 seconds, whatever the
  // channel count.
  AudioClip clip({.name = "music_1", .sampleRate = 32000, .channels = 2, .frames = 32000 * 61});
  EXPECT_EQ(clip.state(), ClipState::Pending);
  EXPECT_DOUBLE_EQ(clip.length(), 61.0);
  EXPECT_TRUE(clip.samples().empty());
}

TEST(AudioClip, ConvertsFloatSamplesAndClipsThoseBeyondFullScale) {
  AudioClip clip({.name = "c", .sampleRate = 100, .channels = 1, .frames = 4});
  // Full scale is 32767: 0.5 becomes 16383.5 and rounds to 16384, while -1.5 is held at -1 and
  // gives -32767, not -32768.
  const float samples[] = {0.0f, 0.5f, -1.5f, 2.0f};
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
  // Three frames of two channels need six samples; three would match the frame count alone. The
  // length stays 3 / 100 = 0.03 seconds after the failure.
  EXPECT_FALSE(clip.setSamples(std::vector<std::int16_t>(3)));
  EXPECT_EQ(clip.state(), ClipState::Failed);
  EXPECT_TRUE(clip.samples().empty());
  EXPECT_DOUBLE_EQ(clip.length(), 0.03);
}

// A streamed clip holds no samples: each reader it makes writes them from the first frame, and a
// factory taken before the clip is dropped goes on making readers.
TEST(AudioClip, AStreamedClipMakesFreshReadersAndHoldsNoSamples) {
  AudioClip clip({.name = "music_1", .sampleRate = 100, .channels = 2, .frames = 3});
  // The outer lambda is the factory; a call to it returns a new reader with its own counter
  // starting at 0.
  ASSERT_TRUE(clip.setStream([] {
    return [next = std::int16_t{0}](std::span<std::int16_t> out) mutable {
      for (std::int16_t& s : out) s = next++;
    };
  }));
  EXPECT_EQ(clip.state(), ClipState::Ready);
  EXPECT_TRUE(clip.isStreamed());
  EXPECT_TRUE(clip.samples().empty());
  const ClipReaderFactory readers = clip.readerFactory();
  std::vector<std::int16_t> first(4), again(6);
  ClipReader reader = readers();
  reader(first);
  // Writes 4 and 5 into the first two places and leaves the other four for the new reader further
  // down.
  reader(std::span(again).first(2));
  EXPECT_EQ(first, (std::vector<std::int16_t>{0, 1, 2, 3}));
  EXPECT_EQ(again[1], 5) << "a reader goes on where it was";
  clip.dropSamples();
  EXPECT_EQ(clip.state(), ClipState::Pending);
  EXPECT_FALSE(clip.isStreamed());
  EXPECT_EQ(clip.readerFactory(), nullptr);
  readers()(again);
  EXPECT_EQ(again, (std::vector<std::int16_t>{0, 1, 2, 3, 4, 5})) << "a new reader starts at the first frame";
}

TEST(AudioClip, FailsWhenStreamedWithoutAReaderFactory) {
  AudioClip clip({.name = "c", .sampleRate = 100, .channels = 2, .frames = 3});
  // A null factory is refused, and it leaves the clip Failed rather than still Pending.
  EXPECT_FALSE(clip.setStream(nullptr));
  EXPECT_EQ(clip.state(), ClipState::Failed);
  EXPECT_FALSE(clip.isStreamed());
}

}  // namespace
}  // namespace rc
