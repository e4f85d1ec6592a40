#pragma once
// The train's notifications. Its scene object is named "TrainEvents": barricades find it by name.

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace rc {

class TrainEvents : public SceneSingleton<TrainEvents> {
 public:
  Event TrainCrashed;   // the train hit a barricade
  Event FinishedLevel;  // the train was allowed on to the next piece
  Event TrainArrived;   // the train reached the end of its piece

 protected:
  void awake() override { claimInstance(); }
};

}  // namespace rc
