#pragma once
// JumpArc: lifts the train's looks along an arc over each piece of a power-up jump, so the jump
// is seen in the air; the train itself (its colliders, its distance along the path) stays on the
// track. Each leg rises to `height` halfway along the piece and lands at its end.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class JumpArc : public Component {
 public:
  /// The models lifted: the engine's and the wagons' "look" children.
  std::vector<Handle<GameObject>> looks;
  /// Highest point of the arc above the track.
  float height = 0.45f;

 protected:
  void start() override;
  void update() override;

 private:
  std::vector<float> restHeights_;  // each look's own height, kept under the lift
};

}  // namespace rc
