// The desktop frame loop: frames until one says stop, each after the rest the one before asked.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/core/MainLoop.h"

namespace rc {
namespace {

using Clock = std::chrono::steady_clock;

TEST(MainLoop, EachFrameStartsNoSoonerThanTheRestAskedAndFinishGivesTheExitCode) {
  // Rests shorter and longer than the part of a rest spent awake, and none; on time or not.
  const std::vector<FrameRest> rests = {{0.0002}, {0.003}, {0.0}, {0.012}, {0.004, false}};
  std::vector<Clock::time_point> starts;
  const int code = runMainLoop(
      [&]() -> std::optional<FrameRest> {
        starts.push_back(Clock::now());
        if (starts.size() > rests.size()) return std::nullopt;
        return rests[starts.size() - 1];
      },
      [&] { return static_cast<int>(starts.size()) + 40; });
  EXPECT_EQ(code, 46);
  ASSERT_EQ(starts.size(), rests.size() + 1);
  for (std::size_t i = 0; i < rests.size(); ++i) {
    EXPECT_GE(std::chrono::duration<double>(starts[i + 1] - starts[i]).count(), rests[i].seconds) << "frame " << i + 1;
  }
}

}  // namespace
}  // namespace rc
