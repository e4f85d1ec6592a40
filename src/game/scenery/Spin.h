#pragma once
// Spin: turns its object about its own up axis at a steady rate, by game time — the coins' look.
// Visual only: it sits on a "look" child, never on an object with a collider.
//
//   auto& spin = coin.transform().find("look")->gameObject().addComponent<Spin>();
//   spin.degreesPerSecond = 180;

#include "platform/core/Component.h"

namespace rc {

class Spin : public Component {
 public:
  /// Turning rate about the local up axis in degrees per second of game time.
  float degreesPerSecond = 150.0f;

 protected:
  void update() override;
};

}  // namespace rc
