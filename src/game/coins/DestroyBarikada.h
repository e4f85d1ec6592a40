#pragma once
// DestroyBarikada: on every barricade (barikada). Before its first frame it listens to
// `FinishedLevel` of the scene object "TrainEvents" and `JumpPowerup` of "PowerupEvents", and
// removes its barricade on whichever comes first. A barricade removed any other way (a trim of
// the track, a replacement piece, its holder cleared) leaves both events in `onDestroy`, so a
// later invoke never reaches a removed barricade.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class TrainEvents;
class PowerupEvents;

class DestroyBarikada : public Component {
 public:
  /// Leaves both events and destroys the barricade's object (at the end of the frame).
  void DestroyMe();

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void detach();

  Handle<rc::TrainEvents> TrainEvents;
  Handle<rc::PowerupEvents> PowerupEvents;
};

}  // namespace rc
