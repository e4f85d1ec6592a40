/*
 * Carries out the choices of a challenge popup: starting the challenge, declining it, or taking
 * the reward with or without a rewarded ad. Each handler finishes its work before it closes the
 * popup's own object. The ad routes fall back to StandartReward() when no ad is ready.
 */
#include "game/train/challangeManager.h"

#include <string>

#include "game/flow/GameController.h"
#include "game/flow/GameUIController.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/services/AdService.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "services/ads/AdRewardsManager.h"

namespace rc {
namespace {

int challengeReward() {
  const GameController* game = GameController::inst();
  return game ? game->ChallangeReward : 0;
}

// The world's ad service when it has a rewarded ad ready, else nullptr.
AdService* readyAds(const World& world) {
  AdService* ads = AdService::find(world);
  return ads && ads->isRewardedAdReady() && AdRewardsManager::inst() ? ads : nullptr;
}

// The HUD redraws on the store's Changed.
void payReward(ProgressHandler& progress) { progress.addCoins(challengeReward()); }

}  // namespace

void challangeManager::start() {
  if (Text* text = valueText.get()) text->text = std::to_string(challengeReward());
}

void challangeManager::close() {
  // A second close of the same popup does nothing.
  if (!gameObject().isDestroyed()) destroy(gameObject());
}

void challangeManager::StartChallange() {
  if (TrainController* train = TrainController::inst()) train->StartChallenge();
  close();
}

void challangeManager::EndChallange() {
  if (GameController* game = GameController::inst()) game->setCanPlay(true);
  close();
}

void challangeManager::StandartReward() {
  ProgressHandler* progress = ProgressHandler::inst();
  // Without a progress store nothing is paid or saved, but the menu still returns and the popup
  // still closes.
  if (progress) payReward(*progress);
  if (GameUIController* ui = GameUIController::inst()) {
    if (GameObject* menu = ui->GameIsMenuUI.get()) menu->setActive(true);
    if (GameObject* running = ui->GameIsRunningUI.get()) running->setActive(false);
  }
  if (GameController* game = GameController::inst()) game->spustCorutinu(challangeRewardPopUp);
  if (progress) SaveSystem::SaveProgress(*progress);
  close();
}

void challangeManager::DoubleReward() {
  AdService* ads = readyAds(gameObject().world());
  ProgressHandler* progress = ProgressHandler::inst();
  if (!ads || !progress) {
    // This call also closes the popup, so nothing may follow it.
    StandartReward();
    return;
  }
  AdRewardsManager::inst()->CURRENT_AD_REWARD = CurrentAdReward::DOUBLECHALLENGE;
  // The single reward is added and saved before the ad opens, so it doesn't depend on the ad being
  // watched to the end.
  payReward(*progress);
  SaveSystem::SaveProgress(*progress);
  ads->showRewardedAd();
  close();
}

void challangeManager::KeepReward() {
  AdService* ads = readyAds(gameObject().world());
  if (!ads) {
    StandartReward();
    return;
  }
  // Unlike DoubleReward(), this pays nothing itself; it only marks which reward the ad is for, and
  // does so before showing it.
  AdRewardsManager::inst()->CURRENT_AD_REWARD = CurrentAdReward::FAILEDCHALLENGE;
  ads->showRewardedAd();
  close();
}

void challangeManager::Died() { close(); }

}  // namespace rc
