/*
 * Pins down how the number-text, bit-cast, stop-token, joining-thread and worker helpers behave.
 * The parts build on one another: a StopSource hands out tokens, JThread passes a token to its
 * body and asks for the stop before it joins, and Worker passes one to its drain function. The
 * threaded tests wait on promises and on the join at the end of a scope, not on sleeps, so their
 * results don't hang on timing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <mutex>
#include <vector>
#include <limits>
#include <optional>
#include <string>

#include "platform/compat/BitCast.h"
#include "platform/compat/NumberText.h"
#include "platform/compat/StopToken.h"
#include "platform/compat/Worker.h"

namespace rc {
namespace {

TEST(NumberText, ReadsOnlyWholeNumbersInTheFormFromCharsReads) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0.25", 0.25}, {"-1e3", -1000.0}, {"7", 7.0}, {".5", 0.5}, {"1E-2", 0.01},
      {"", std::nullopt}, {" 1", std::nullopt}, {"\t1", std::nullopt}, {"+1", std::nullopt},
      {"1 ", std::nullopt}, {"1,5", std::nullopt}, {"0x10", std::nullopt}, {"abc", std::nullopt},
      {"1e400", std::nullopt}, {"1e-400", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(parseNumber("inf"), std::numeric_limits<double>::infinity());
  // NaN is unequal even to itself, so it can't stand in the table; value_or(0) turns a refusal
  // into 0, which fails the check instead of throwing.
  EXPECT_TRUE(std::isnan(parseNumber("nan").value_or(0)));
}

TEST(NumberText, WritesTheShortestTextThatReadsBackAsTheSameFloat) {
  struct Case {
    float value;
    const char* text;
  };
  // A float can't hold 16777217 (2^24 + 1): the literal has already rounded to 16777216 when
  // shortestText gets it.
  const Case cases[] = {{0.1f, "0.1"}, {1.0f, "1"}, {-2.5f, "-2.5"}, {0.0f, "0"}, {3.4028235e38f, "3.4028235e+38"},
                        {1e-7f, "1e-07"}, {16777217.0f, "16777216"}};
  for (const Case& c : cases) {
    EXPECT_EQ(shortestText(c.value), c.text);
    EXPECT_EQ(static_cast<float>(parseNumber(shortestText(c.value)).value()), c.value) << c.text;
  }
}

TEST(BitCast, ReadsAFloatsBitsAndBack) {
  EXPECT_EQ(bitCast<std::uint32_t>(1.0f), 0x3F800000u);
  // -0.0f == 0.0f is true, so only the bits show that the sign survives.
  EXPECT_EQ(bitCast<std::uint32_t>(-0.0f), 0x80000000u);
  EXPECT_EQ(bitCast<float>(0x40490FDBu), 3.14159274f);
}

TEST(StopToken, CallbacksRunOnceWhenTheStopIsAskedAndNotAfterTheyAreGone) {
  StopSource source;
  const StopToken token = source.token();
  int heard = 0, heardByGone = 0;
  // kept lives to the end of the test; gone is destroyed with its inner scope, before the stop is
  // asked, so it must not be called.
  StopCallback kept(token, [&] { ++heard; });
  { StopCallback gone(token, [&] { ++heardByGone; }); }
  EXPECT_FALSE(token.stopRequested());
  EXPECT_TRUE(source.requestStop());
  EXPECT_FALSE(source.requestStop());
  EXPECT_TRUE(token.stopRequested());
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(heardByGone, 0);
  int late = 0;
  StopCallback afterwards(token, [&] { ++late; });  // the stop was asked already: runs at once
  EXPECT_EQ(late, 1);
  EXPECT_FALSE(StopToken{}.stopRequested());
}

// A slice of work on a thread with other things to do: its token reads stopped once the
// deadline has passed, without anyone asking; a stop asked before the deadline shows at once.
TEST(StopToken, ASourceWithADeadlineStopsItsTokensOnceItHasPassed) {
  using Clock = std::chrono::steady_clock;
  EXPECT_TRUE(StopSource(Clock::now() - std::chrono::milliseconds(1)).token().stopRequested());
  StopSource later(Clock::now() + std::chrono::hours(1));
  const StopToken token = later.token();
  EXPECT_FALSE(token.stopRequested());
  EXPECT_TRUE(later.requestStop());
  EXPECT_TRUE(token.stopRequested());
}

// A worker that sleeps until its token stops (woken by its callback), as the sound workers do.
JThread sleeper(std::promise<void>& ended) {
  return JThread([&ended](const StopToken& stop) {
    std::promise<void> stopped;
    // If the stop came before this line, the callback runs at once, so the wait can't miss it.
    // Declared after stopped, wake is destroyed first and can't call into a dead promise.
    StopCallback wake(stop, [&stopped] { stopped.set_value(); });
    stopped.get_future().wait();
    ended.set_value();
  });
}

TEST(JThread, StopsAndJoinsItsThreadWhenDestroyedOrAssignedOver) {
  std::promise<void> firstEnded, secondEnded;
  std::future<void> first = firstEnded.get_future(), second = secondEnded.get_future();
  {
    JThread worker = sleeper(firstEnded);
    worker = sleeper(secondEnded);  // the first is stopped and joined here
    // A zero wait only polls: ready here means the assignment itself joined the old thread.
    EXPECT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_TRUE(worker.joinable());
  }
  EXPECT_EQ(second.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  bool ran = false;
  { JThread plain([&ran] { ran = true; }); }  // a body without a token is joined too
  EXPECT_TRUE(ran);
}

TEST(Worker, DrainsWhenWokenAndOnceMoreWhenStopped) {
  std::mutex mutex;
  std::vector<int> queued, done;
  std::vector<bool> stoppedSeen;
  std::promise<void> firstDrain;
  {
    Worker worker([&](const StopToken& stop) {
      std::lock_guard lock(mutex);
      done.insert(done.end(), queued.begin(), queued.end());
      queued.clear();
      stoppedSeen.push_back(stop.stopRequested());
      if (stoppedSeen.size() == 1) firstDrain.set_value();
    });
    {
      std::lock_guard lock(mutex);
      queued = {1, 2};
    }
    worker.wake();
    // Without this wait the stop could overtake the wake, and a single drain would take 1, 2 and 3
    // with the stop already asked.
    firstDrain.get_future().wait();
    // Declared after worker, the lock is released before the worker's destructor runs; the last
    // drain needs this mutex, so the other order would deadlock.
    std::lock_guard lock(mutex);
    queued = {3};  // queued but not woken: the last drain does it
  }
  EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
  ASSERT_GE(stoppedSeen.size(), 2u);
  EXPECT_FALSE(stoppedSeen.front());
  EXPECT_TRUE(stoppedSeen.back());
}

}  // namespace
}  // namespace rc
