// The chunks of a streamed clip as the OpenAL output takes them, made here by hand in exact steps
// (the output's feeder thread makes them the same way).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/internal/ClipFeed.h"

namespace rc {
namespace {

// A mono clip whose readers write each frame's number, counted from the reader's first frame.
std::unique_ptr<AudioClip> countingClip(std::size_t frames) {
  auto clip = std::make_unique<AudioClip>(AudioClipDef{.name = "count", .sampleRate = 100, .channels = 1, .frames = frames});
  clip->setStream([] {
    return [next = std::int16_t{0}](std::span<std::int16_t> out) mutable {
      for (std::int16_t& s : out) s = next++;
    };
  });
  return clip;
}

TEST(ClipFeed, IsDryUntilAChunkIsMadeAndMakesAtMostFourAhead) {
  auto clip = countingClip(100);
  ClipFeed feed(*clip, {.chunkFrames = 4});
  EXPECT_TRUE(feed.front().empty());
  EXPECT_FALSE(feed.finished()) << "dry is not over";
  for (std::size_t i = 0; i < ClipFeed::kChunks; ++i) EXPECT_TRUE(feed.produce(ClipFeed::Wait::No)) << i;
  EXPECT_FALSE(feed.produce(ClipFeed::Wait::No)) << "the ring is full";
  ASSERT_EQ(feed.front().size(), 4u);
  EXPECT_EQ(feed.front()[0], 0);
  feed.pop();
  EXPECT_EQ(feed.front()[0], 4);
  EXPECT_TRUE(feed.produce(ClipFeed::Wait::No)) << "taking a chunk makes room";
}

struct FeedCase {
  const char* what;
  std::size_t frames;
  std::size_t startFrame;
  bool loop;
  std::vector<std::int16_t> heard;  // every frame taken, in order (a looping one: the first 16)
};

class ClipFeedPlays : public ::testing::TestWithParam<FeedCase> {};

// Takes every chunk the feed makes (up to 16 frames), making each when it is due.
std::vector<std::int16_t> takeAll(ClipFeed& feed) {
  std::vector<std::int16_t> heard;
  while (heard.size() < 16 && !feed.finished()) {
    if (feed.front().empty() && !feed.produce(ClipFeed::Wait::Yes)) break;
    if (feed.front().empty()) continue;  // it dropped frames before the start
    for (std::int16_t s : feed.front()) heard.push_back(s);
    feed.pop();
  }
  heard.resize(std::min<std::size_t>(heard.size(), 16));
  return heard;
}

TEST_P(ClipFeedPlays, TakesTheClipsFramesFromItsStartInChunks) {
  const FeedCase& c = GetParam();
  auto clip = countingClip(c.frames);
  ClipFeed feed(*clip, {.chunkFrames = 4, .startFrame = c.startFrame, .loop = c.loop});
  const std::vector<std::int16_t> heard = takeAll(feed);
  EXPECT_EQ(heard, c.heard);
  EXPECT_EQ(feed.finished(), !c.loop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipFeedPlays,
    ::testing::Values(FeedCase{"whole", 10, 0, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      FeedCase{"fromFrameSix", 10, 6, false, {6, 7, 8, 9}},
                      FeedCase{"pastTheEnd", 10, 10, false, {}},
                      FeedCase{"looping", 6, 0, true, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3}},
                      FeedCase{"loopingFromPastTheEnd", 6, 9, true, {3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0}}),
    [](const auto& info) { return info.param.what; });

// A clip that is not streamed (or not yet ready) gives a feed that has ended at once.
TEST(ClipFeed, OfAClipThatIsNotStreamedFeedsNothing) {
  AudioClip pending({.name = "later", .sampleRate = 100, .channels = 1, .frames = 10});
  ClipFeed feed(pending, {});
  EXPECT_FALSE(feed.produce(ClipFeed::Wait::Yes));
  EXPECT_TRUE(feed.finished());
}

}  // namespace
}  // namespace rc
