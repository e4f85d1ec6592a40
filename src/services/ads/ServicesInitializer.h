#pragma once
// ServicesInitializer: initialises the ad service when it is created, unless that was done before
// (the game controller does the same, so whichever comes first starts the loading of the ads).

#include "platform/core/Component.h"

namespace rc {

class ServicesInitializer : public Component {
 protected:
  void awake() override;
};

}  // namespace rc
