#pragma once
// DummyTrainCollisions: on the dummy train. The first coin the dummy touches raises
// PathsManager::CantFinishPath, once per dummy; every other contact is ignored.

#include "platform/core/Component.h"

namespace rc {

class DummyTrainCollisions : public Component {
 public:
  /// True once the report was made.
  bool reported() const { return collided; }

 protected:
  void onCollisionEnter(GameObject& other) override { touched(other); }
  void onTriggerEnter(GameObject& other) override { touched(other); }

 private:
  void touched(const GameObject& other);

  bool collided = false;
};

}  // namespace rc
