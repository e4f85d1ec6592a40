#pragma once
// CoinMagnet: on every coin. Once the coin touches a collider tagged "magnet" it flies straight
// at the scene object "Train", at most 0.05 units per physics step and never past it, until the
// train's collision handler picks it up. `particle()` makes the pickup effect at the coin.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace rc {

class CoinMagnet : public Component {
 public:
  /// Most a flying coin moves in one physics step.
  static constexpr float kFlyStep = 0.05f;

  /// The pickup effect; created at the coin by `particle()` and destroyed 2 seconds later.
  Template coinPickUpEffect;

  /// Creates the pickup effect at the coin's position (identity rotation, no parent).
  void particle();
  /// True once the coin touched a magnet zone (it never lands back).
  bool isFlying() const { return hejbejSe; }

 protected:
  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(GameObject& other) override { touched(other); }
  void onTriggerEnter(GameObject& other) override { touched(other); }

 private:
  void touched(const GameObject& other);

  Handle<GameObject> train;
  /// The coin is flying to the train (Czech: get moving).
  bool hejbejSe = false;
};

}  // namespace rc
