/*
 * Opens a configurable page in the browser and removes the pop-up; the address is read again at
 * each call.
 */
#include "services/ads/donateManager.h"

#include "platform/core/World.h"
#include "platform/services/WebBrowser.h"
#include "platform/storage/Preferences.h"

namespace rc {

void donateManager::openPatreon() {
  const Preferences settings({});
  WebBrowser::open(settings.getString(kUrlSetting, kDefaultDonateUrl));
}

void donateManager::closePopUp() { destroy(gameObject()); }

}  // namespace rc
