#pragma once
// InputSystem: the World's hook for Input — applies the events queued since the last frame at
// the start of each frame and clears the one-frame flags at its end.
//
//   world.addSystem(std::make_unique<InputSystem>());
//   world.addSystem(std::make_unique<EventSystem>());   // optional: the UI's pointer dispatch
//   Input::pointerDown({100, 200});
//   world.advance(0.02);   // Input::getButtonDown("Fire1") is true during this frame only
//
// Pointer downs and ups go, one by one in the order they were fed, to the World's
// PointerReceiver system when there is one (the UI's EventSystem).

#include "platform/core/WorldSystem.h"

namespace rc {

class InputSystem : public WorldSystem {
 public:
  /// Applies the queued events and dispatches the pointer's downs and ups.
  void onFrameBegin(World& world) override;
  /// Clears this frame's Down and Up flags and the swipe.
  void onFrameEnd(World& world) override;
};

}  // namespace rc
