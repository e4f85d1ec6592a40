#pragma once
// An ad service whose answers the test chooses: whether an ad is ready, and when a shown rewarded
// ad completes or is skipped (complete()/skip(), or never).

#include "platform/services/AdService.h"

namespace rc::test {

class AdServiceDouble : public AdService {
 public:
  bool rewardedReady = true;
  bool interstitialReady = true;
  int initializeCalls = 0;
  int rewardedShows = 0;
  int interstitialShows = 0;

  bool isInitialized() const override { return initializeCalls > 0; }
  void initialize() override { ++initializeCalls; }
  bool isRewardedAdReady() const override { return rewardedReady; }
  void showRewardedAd() override { rewardedShows += rewardedReady; }
  bool isInterstitialAdReady() const override { return interstitialReady; }
  void showInterstitialAd() override { interstitialShows += interstitialReady; }

  /// The rewarded ad on screen reports back.
  void complete() { rewardedAdCompleted.invoke(); }
  void skip() { rewardedAdSkipped.invoke(); }
};

}  // namespace rc::test
