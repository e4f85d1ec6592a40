#pragma once
// CurrentAdReward: what the rewarded ad on screen pays when it completes. The ad service reports
// only "completed" or "skipped", so whoever starts a rewarded ad sets this first.

#include <cstdint>

namespace rc {

enum class CurrentAdReward : std::int32_t {
  NONE = 0,             // no rewarded ad is pending
  COINS = 1,            // the coins offer of a run's start
  CONTINUE = 2,         // the continue of the game-over screen
  DOUBLECHALLENGE = 3,  // the second payment of a won challenge
  FAILEDCHALLENGE = 4,  // the kept reward of a failed challenge
};

/// The value's name as written in log lines ("COINS").
constexpr const char* rewardName(CurrentAdReward reward) {
  switch (reward) {
    case CurrentAdReward::NONE: return "NONE";
    case CurrentAdReward::COINS: return "COINS";
    case CurrentAdReward::CONTINUE: return "CONTINUE";
    case CurrentAdReward::DOUBLECHALLENGE: return "DOUBLECHALLENGE";
    case CurrentAdReward::FAILEDCHALLENGE: return "FAILEDCHALLENGE";
  }
  return "UNKNOWN";
}

}  // namespace rc
