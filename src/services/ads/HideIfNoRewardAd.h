#pragma once
// HideIfNoRewardAd: put on an object that only makes sense with a rewarded ad (a "watch" button):
// when it is created and no rewarded ad is ready, it destroys its own object.

#include "platform/core/Component.h"

namespace rc {

class HideIfNoRewardAd : public Component {
 protected:
  void awake() override;
};

}  // namespace rc
