#pragma once
// The power-ups' notifications. Its scene object is named "PowerupEvents".

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace rc {

class PowerupEvents : public SceneSingleton<PowerupEvents> {
 public:
  Event SmoothPowerup;
  Event JumpPowerup;

 protected:
  void awake() override { claimInstance(); }
};

}  // namespace rc
