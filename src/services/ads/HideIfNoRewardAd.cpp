/*
 * Destroys its own object in awake unless a rewarded ad is ready; one that loads later does not
 * restore it.
 */
#include "services/ads/HideIfNoRewardAd.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/AdService.h"

namespace rc {

void HideIfNoRewardAd::awake() {
  const AdService* ads = AdService::find(gameObject().world());
  if (!ads || !ads->isRewardedAdReady()) destroy(gameObject());
}

}  // namespace rc
