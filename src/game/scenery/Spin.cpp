#include "game/scenery/Spin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace rc {

void Spin::update() {
  Transform& t = transform();
  // Normalised, so rounding never builds up over a long run.
  t.setLocalRotation(
      glm::normalize(t.localRotation() * eulerToQuat({0.0f, degreesPerSecond * Time::deltaTime(), 0.0f})));
}

}  // namespace rc
