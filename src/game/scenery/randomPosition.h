#pragma once
// randomPosition: when created, moves its object to a random world z within ±1 (first the
// distance, then the side); x and y stay.
//
//   rock.addComponent<randomPosition>();

#include "platform/core/Component.h"

namespace rc {

class randomPosition : public Component {
 protected:
  void awake() override;
};

}  // namespace rc
