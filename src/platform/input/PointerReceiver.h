#pragma once
// PointerReceiver: where the InputSystem sends the primary pointer's downs and ups, one by one and
// in the order they happened. The UI's EventSystem is the receiver; the input library knows only
// this interface, so it does not depend on the UI.
//
//   class EventSystem : public WorldSystem, public PointerReceiver {
//     void pointerDown(World& w, Vec2 pixel) override { ...raycast, press... }
//     void pointerUp(World& w, Vec2 pixel) override { ...click or release... }
//     void pointerAt(World& w, Vec2 pixel, bool held) override { ...hover looks... }
//   };
//   world.addSystem(std::make_unique<EventSystem>());   // found by the InputSystem each frame

#include "platform/math/Math.h"

namespace rc {

class World;

class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  /// The primary pointer went down at `pixel` (window pixels from the lower-left corner).
  virtual void pointerDown(World& world, Vec2 pixel) = 0;
  /// The primary pointer went up at `pixel`.
  virtual void pointerUp(World& world, Vec2 pixel) = 0;
  /// Once per frame after its events: where the pointer is now and whether it is held.
  virtual void pointerAt(World& world, Vec2 pixel, bool held) = 0;
};

}  // namespace rc
