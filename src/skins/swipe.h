#pragma once
// swipe: horizontal drags on the collection screen. A release at least `minSwipe` pixels left of
// where the pointer went down shows the next theme, as far to the right the previous one. On a
// desktop the right and left arrow keys do the same.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace rc {

class skinChanger2;

class swipe : public Component {
 public:
  Handle<skinChanger2> sch;
  /// The shortest horizontal drag that counts, in pixels.
  float minSwipe = 20;

 protected:
  void update() override;

 private:
  Vec3 pozice{0.0f};
};

}  // namespace rc
