#pragma once
// CoinRotate: on every coin; before the coin's first frame it sets the playback speed of the coin's
// animator to 5 when the active theme has an animated light (`lightAnimator`), so the coins keep
// time with it. Nothing happens each frame.

#include "platform/core/Component.h"

namespace rc {

class CoinRotate : public Component {
 public:
  static constexpr float kAnimatedSpeed = 5.0f;

 protected:
  void start() override;
};

}  // namespace rc
