/*
 * Runs the coins offer from the panel's first frame to its removal. While enabled it listens to
 * the ad service; ShowAd starts the ad, and the completed or skipped event then settles the
 * reward. Payment depends on the manager's CURRENT_AD_REWARD, which must be COINS when the
 * completion arrives. Declining, having no ad ready, a skip and a completion all lead to
 * ResumeEvent, to which start attaches DestroyMe.
 */
#include "services/ads/CoinsReward.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/services/AdService.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "services/ads/AdRewardsGame.h"
#include "services/ads/AdRewardsManager.h"

namespace rc {

void CoinsReward::onEnable() {
  if (AdService* ads = AdService::find(gameObject().world())) {
    ads->rewardedAdCompleted.attach(this, &CoinsReward::RewardedAdCompletedHandler);
    ads->rewardedAdSkipped.attach(this, &CoinsReward::RewardedAdSkippedHandler);
  }
}

void CoinsReward::onDisable() {
  if (AdService* ads = AdService::find(gameObject().world())) {
    ads->rewardedAdCompleted.detach(this, &CoinsReward::RewardedAdCompletedHandler);
    ads->rewardedAdSkipped.detach(this, &CoinsReward::RewardedAdSkippedHandler);
  }
}

void CoinsReward::start() {
  if (Text* text = coinsText.get()) text->text = std::to_string(CoinsAmount);
  // After the game controller's resume, so the game resumes before the panel goes.
  ResumeEvent.attach(this, &CoinsReward::DestroyMe);
  StartEvent.invoke();
}

void CoinsReward::ShowAd() {
  // Set once an ad is asked for and not cleared again, so a second press cannot start another ad.
  if (adShown_) return;
  AdService* ads = AdService::find(gameObject().world());
  if (!ads || !ads->isRewardedAdReady()) {
    ResumeEvent.invoke();
    return;
  }
  adShown_ = true;
  ads->showRewardedAd();
}

void CoinsReward::Resume() { ResumeEvent.invoke(); }

void CoinsReward::DestroyMe() {
  // Covers declining and having no ad ready, where no ad handler has reset the pending reward.
  if (AdRewardsManager* manager = AdRewardsManager::inst()) manager->CURRENT_AD_REWARD = CurrentAdReward::NONE;
  destroy(gameObject());
}

void CoinsReward::RewardedAdCompletedHandler() {
  AdRewardsManager* manager = AdRewardsManager::inst();
  const CurrentAdReward pending = manager ? manager->CURRENT_AD_REWARD : CurrentAdReward::NONE;
  ProgressHandler* progress = ProgressHandler::inst();
  if (pending == CurrentAdReward::COINS && progress) {
    log::info("Coins reward done");
    progress->addCoins(CoinsAmount);  // the HUD redraws on the store's Changed
    AdRewardsGame* game = manager->game();
    // Saved after addCoins, so the written progress includes the payment.
    SaveSystem::SaveProgress(*progress);
    // Only a paid reward is shown.
    if (game) game->instantiateRewardPopUp();
  } else {
    log::info("Coins reward FAIL {}", rewardName(pending));
  }
  // Cleared whatever the outcome, so a repeated completion finds NONE and pays nothing.
  if (manager) manager->CURRENT_AD_REWARD = CurrentAdReward::NONE;
  ResumeEvent.invoke();
}

void CoinsReward::RewardedAdSkippedHandler() {
  if (AdRewardsManager* manager = AdRewardsManager::inst()) manager->CURRENT_AD_REWARD = CurrentAdReward::NONE;
  ResumeEvent.invoke();
  log::info("Rewarded ad was skipped. The user should NOT be rewarded.");
}

}  // namespace rc
