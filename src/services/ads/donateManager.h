#pragma once
// donateManager: the buttons of the donation pop-up. openPatreon opens the donation page in the
// desktop's browser; closePopUp removes the pop-up.
//
// The page's address is the setting "donate_url" of the preferences store (prefs.json in the
// data folder), kDefaultDonateUrl when unset. Only an https:// address is ever opened; anything
// else is refused with a warning (see WebBrowser).

#include "platform/core/Component.h"

namespace rc {

class donateManager : public Component {
 public:
  static constexpr const char* kUrlSetting = "donate_url";
  static constexpr const char* kDefaultDonateUrl = "https://www.patreon.com/";

  /// Opens the donation page; the pop-up stays.
  void openPatreon();
  /// Destroys the pop-up's root object (the object this component is on).
  void closePopUp();
};

}  // namespace rc
