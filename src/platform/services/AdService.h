#pragma once
// AdService: the advertisements a game can show — rewarded ads, which the player chooses to watch
// for a reward, and interstitial ads, shown between runs. The game reaches the World's service
// through `find` and does nothing when there is none (a run without ads).
//
//   if (AdService* ads = AdService::find(world)) {
//     if (!ads->isInitialized()) ads->initialize();
//     ads->rewardedAdCompleted.attach(this, &GameController::RewardedAdCompletedHandler);
//     if (ads->isRewardedAdReady()) ads->showRewardedAd();   // completed or skipped comes later
//   }
//
// A shown rewarded ad ends with exactly one of its two events, raised on the main thread in a later
// frame (at the start of the frame, before any component runs); an ad that never ends raises
// neither. "Ready" is false while an ad shows and until the next one has loaded.

#include "platform/core/Event.h"
#include "platform/core/WorldSystem.h"

namespace rc {

class AdService : public WorldSystem {
 public:
  /// The rewarded ad on screen was watched to its end: the player earned the reward.
  Event rewardedAdCompleted;
  /// The rewarded ad on screen was closed before its end: no reward.
  Event rewardedAdSkipped;

  /// The ad service of `world`, or nullptr when the game runs without ads.
  static AdService* find(const World& world);

  /// True once initialize has been called.
  virtual bool isInitialized() const = 0;
  /// Starts loading the first ads; a second call does nothing.
  virtual void initialize() = 0;
  /// True when showRewardedAd would show an ad now.
  virtual bool isRewardedAdReady() const = 0;
  /// Shows a rewarded ad; does nothing (no event follows) when none is ready.
  virtual void showRewardedAd() = 0;
  /// True when showInterstitialAd would show an ad now.
  virtual bool isInterstitialAdReady() const = 0;
  /// Shows an interstitial ad; does nothing when none is ready. It raises no event.
  virtual void showInterstitialAd() = 0;
};

}  // namespace rc
