#pragma once
// ContactDispatch: how the physics system hands contact reports to components. Game code never
// calls it; the physics system calls it after a fixed step, once per report and object.
//
//   ContactDispatch::triggerEnter(coinObject, trainObject);   // coin's components hear the train

namespace rc {

class GameObject;

class ContactDispatch {
 public:
  /// Calls onCollisionEnter(other) on every active, enabled component of `self`.
  static void collisionEnter(GameObject& self, GameObject& other);
  static void triggerEnter(GameObject& self, GameObject& other);
  static void triggerExit(GameObject& self, GameObject& other);
};

}  // namespace rc
