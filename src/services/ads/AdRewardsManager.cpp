/*
 * Decides which offers are due by comparing counters in the progress store with the thresholds,
 * and builds the coins panel, which it remembers by handle. The counters are only read here.
 * MakeCoinsReward also sets CURRENT_AD_REWARD, which tells the panel's completion handler what to
 * pay.
 */
#include "services/ads/AdRewardsManager.h"

#include "platform/core/World.h"
#include "platform/services/AdService.h"
#include "platform/ui/Canvas.h"
#include "progress/ProgressHandler.h"
#include "services/ads/CoinsReward.h"

namespace rc {

void AdRewardsManager::awake() { claimPersistent(); }

void AdRewardsManager::clearGame(const AdRewardsGame* game) {
  // Clearing only a matching pointer keeps a game that is destroyed late from unregistering the
  // one that replaced it.
  if (game_ == game) game_ = nullptr;
}

CoinsReward* AdRewardsManager::MakeCoinsReward(int reward, GameObject* canvas) {
  const AdService* ads = AdService::find(gameObject().world());
  if (!ads || !ads->isRewardedAdReady() || !CoinsRewardPrefab.isValid()) return nullptr;
  CURRENT_AD_REWARD = CurrentAdReward::COINS;
  GameObject* panel =
      gameObject().world().instantiate(CoinsRewardPrefab, Canvas::centreOf(canvas), kIdentityRotation, canvas);
  CoinsReward* offer = panel ? panel->getComponentInChildren<CoinsReward>(true) : nullptr;
  if (offer) offer->CoinsAmount = reward;
  // Stored even when null, so a panel without a CoinsReward also forgets the earlier offer.
  offer_ = offer;
  return offer;
}

CoinsReward* AdRewardsManager::shownCoinsReward() const {
  CoinsReward* offer = offer_.get();
  return offer && offer->gameObject().activeInHierarchy() && !offer->isDestroyed() ? offer : nullptr;
}

RunStartOffer AdRewardsManager::runStartOffer(const ProgressHandler& progress, bool challengesOn,
                                              const std::function<float()>& draw) const {
  const bool coins = progress.games_since_reward_ad_1 >= gamesForCoinsAd;
  const bool challenge = challengesOn && progress.games_since_reward_ad_3 >= gamesForChallenge;
  // The number is drawn only when both offers are due; exactly 0.5 gives the coins.
  if (coins && challenge) return draw() > 0.5f ? RunStartOffer::Challenge : RunStartOffer::Coins;
  if (coins) return RunStartOffer::Coins;
  return challenge ? RunStartOffer::Challenge : RunStartOffer::None;
}

bool AdRewardsManager::interstitialDue(const ProgressHandler& progress) const {
  return progress.boughtSkins.size() >= 2 && progress.games_since_reward_ad_2 >= gamesForIntertamto;
}

}  // namespace rc
