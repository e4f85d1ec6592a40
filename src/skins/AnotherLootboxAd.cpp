/*
 * Requests a rewarded ad and acts on the service's answer, which arrives later as a completed or
 * skipped event. The component listens to both events only while it is enabled. The waiting_ flag
 * ties request and answer together: showAd raises it, and either event lowers it.
 */
#include "skins/AnotherLootboxAd.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/services/AdService.h"
#include "skins/LootboxUI.h"

namespace rc {

bool AnotherLootboxAd::offered() const {
  const AdService* ads = AdService::find(gameObject().world());
  return ads && ads->isRewardedAdReady();
}

void AnotherLootboxAd::showAd() {
  AdService* ads = AdService::find(gameObject().world());
  if (waiting_ || !ads || !ads->isRewardedAdReady()) return;
  // Raised before the request, so an answer that arrives during the call is still recognised.
  waiting_ = true;
  ads->showRewardedAd();
}

void AnotherLootboxAd::onEnable() {
  if (AdService* ads = AdService::find(gameObject().world())) {
    ads->rewardedAdCompleted.attach(this, &AnotherLootboxAd::completed);
    ads->rewardedAdSkipped.attach(this, &AnotherLootboxAd::skipped);
  }
}

void AnotherLootboxAd::onDisable() {
  if (AdService* ads = AdService::find(gameObject().world())) {
    ads->rewardedAdCompleted.detach(this, &AnotherLootboxAd::completed);
    ads->rewardedAdSkipped.detach(this, &AnotherLootboxAd::skipped);
  }
}

// Only an ad this button asked for opens a box.
void AnotherLootboxAd::completed() {
  if (!waiting_) return;
  // Lowered before the box is opened, so one request opens at most one box even if the event
  // repeats.
  waiting_ = false;
  if (LootboxUI* screen = ui.get()) screen->watchAdForLootbox();
}

void AnotherLootboxAd::skipped() {
  if (!waiting_) return;
  waiting_ = false;
  log::info("Lootbox: the ad for another box was skipped; nothing is opened");
}

}  // namespace rc
