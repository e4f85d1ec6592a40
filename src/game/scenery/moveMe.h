#pragma once
// moveMe: sets its object loose before its first frame — its body stops being kinematic and gets
// a push of (0, 0, −1); physics moves it from then on.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Rigidbody;

class moveMe : public Component {
 protected:
  void start() override;

 private:
  Handle<Rigidbody> rb;
};

}  // namespace rc
