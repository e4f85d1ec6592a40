#pragma once
// LootboxInstance: the chest of the lootbox screen, which shakes while a roll is under way: every
// frame its x and y jump to a random offset of up to `amount` from where it was created.
//
//   handler.startedRolling.attach(&chest, &LootboxInstance::startShaking);

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rc {

class LootboxInstance : public Component {
 public:
  /// Largest offset of a shake, in world units.
  float amount = 0.1f;
  bool shaking = false;

  void startShaking() { shaking = true; }
  /// Stops, and puts the chest back where it stood.
  void stopShaking();

 protected:
  void awake() override;
  void update() override;

 private:
  Vec2 startingPos{0.0f};
};

}  // namespace rc
