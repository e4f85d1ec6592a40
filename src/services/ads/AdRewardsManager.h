#pragma once
// AdRewardsManager: the persistent keeper of the pending rewarded-ad reward and of the ad pacing
// thresholds, and the maker of the coins offer panel. Reached only through its `inst`: the copy
// that each reload of the game scene builds finds the live one and removes itself.
//
//   AdRewardsManager* ads = AdRewardsManager::inst();
//   if (CoinsReward* panel = ads->MakeCoinsReward(250, &canvas)) { ... }   // nullptr: no ad ready
//   switch (ads->runStartOffer(*progress, challengesOn, [] { return Random::value(); })) { ... }
//
// The pacing counters themselves live in the progress store (`games_since_reward_ad_1..3`), so
// they survive restarts and travel with the saved progress; the game controller counts them.

#include <functional>

#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"
#include "services/ads/CurrentAdReward.h"

namespace rc {

class AdRewardsGame;
class CoinsReward;
class ProgressHandler;

/// Which offer a run makes at its start.
enum class RunStartOffer { None, Coins, Challenge };

class AdRewardsManager : public PersistentSingleton<AdRewardsManager> {
 public:
  /// The reward that the next completed rewarded ad pays.
  CurrentAdReward CURRENT_AD_REWARD = CurrentAdReward::NONE;
  /// Scene data: the coins offer panel (carries a CoinsReward).
  Template CoinsRewardPrefab;
  /// Scene data: levels (counted from the second of each run) between two coins offers, two
  /// interstitials and two challenge offers; 0 makes an offer due at every run start.
  int gamesForCoinsAd = 0;
  int gamesForIntertamto = 0;
  int gamesForChallenge = 0;

  /// The coins offer panel for `reward` coins at the centre of `canvas`, or nullptr (and nothing
  /// changed) when no rewarded ad is ready or there is no panel template.
  CoinsReward* MakeCoinsReward(int reward, GameObject* canvas);
  /// The coins offer panel made last, while it is live and active (nullptr otherwise).
  CoinsReward* shownCoinsReward() const;

  /// The offer a run makes at its start, given that a rewarded ad is ready: the coins offer is due
  /// once `games_since_reward_ad_1` reaches `gamesForCoinsAd`, the challenge offer (when
  /// `challengesOn`) once `games_since_reward_ad_3` reaches `gamesForChallenge`; when both are due
  /// one number is drawn from [0, 1]: above 0.5 the challenge, else the coins.
  RunStartOffer runStartOffer(const ProgressHandler& progress, bool challengesOn,
                              const std::function<float()>& draw) const;
  /// True when a game over may show an interstitial (an interstitial being ready aside): the
  /// player owns at least two skins and `games_since_reward_ad_2` reached `gamesForIntertamto`.
  bool interstitialDue(const ProgressHandler& progress) const;

  /// The running game the coins offer calls up into (nullptr between game scenes).
  AdRewardsGame* game() const { return game_; }
  void setGame(AdRewardsGame* game) { game_ = game; }
  /// Forgets `game` if it is the registered one.
  void clearGame(const AdRewardsGame* game);

 protected:
  void awake() override;

 private:
  AdRewardsGame* game_ = nullptr;
  Handle<CoinsReward> offer_;
};

}  // namespace rc
