#pragma once
// TrainCollisions: on the train. Turns what the train touches into game actions: a coin or big
// coin is booked by the coin manager, shows its pickup effect and goes; a barricade is a crash
// (`TrainCrashed`) with a burst of debris that is cleaned up 5 seconds later. Stopping the train
// and ending the run are the crash listeners' work; the barricade itself stays.
//
// Coins are trigger zones touched by the train's kinematic body, so both collision and trigger
// reports count. A coin already destroyed (picked by an earlier report of the same step, or
// trimmed with its piece) is skipped, so no coin is booked twice.

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace rc {

class TrainCollisions : public Component {
 public:
  /// Seconds the crash debris stays in the world.
  static constexpr float kDebrisLife = 5.0f;

  /// The debris effect of a crash, created where the barricade stands.
  Template particle_baricade_brake;

 protected:
  void onCollisionEnter(GameObject& other) override { touched(other); }
  void onTriggerEnter(GameObject& other) override { touched(other); }

 private:
  void touched(GameObject& other);
  void pickCoin(GameObject& coin, bool big);
  void crash(GameObject& barricade);
};

}  // namespace rc
