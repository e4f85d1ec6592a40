#pragma once
// TrainTouchSurface: the game scene's full-screen touch area; a finger going down and up on it
// (where no button took the pointer first) charges and launches the train.

#include "platform/ui/PointerHandler.h"

namespace rc {

class TrainTouchSurface : public PointerHandler {
 public:
  void onPointerDown(Vec2 canvasPoint) override;
  void onPointerUp(Vec2 canvasPoint) override;
};

}  // namespace rc
