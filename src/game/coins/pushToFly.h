#pragma once
// pushToFly: a knock-away zone (a trigger collider). Scenery that enters it is flung sideways,
// spinning and without gravity, and removed `DestroyDelay` seconds later; an object tagged
// "nemazat" (Czech: do not delete) stays where it is without its mesh while a copy of its look
// flies. The train, its wagons, the coins, the barricades, the rails, the dummy run and the
// ground's pond markers are never touched: the zone is decoration and must not change the game.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Rigidbody;

class pushToFly : public Component {
 public:
  /// Seconds after which a flung object (or copy) is destroyed.
  float DestroyDelay = 5;

 protected:
  void onTriggerEnter(GameObject& other) override;

 private:
  bool protectedFromZone(const GameObject& other) const;
  /// A copy of the looks of `original` at its place; the original's meshes are cleared.
  GameObject& copyLook(GameObject& original);
  void fling(GameObject& target);

  /// Body of the last object flung.
  Handle<Rigidbody> rb;
  /// Spin strength.
  float torque = 60;
  /// The last copy made (Czech: copy).
  Handle<GameObject> kopie;
};

}  // namespace rc
