#pragma once
// die: an object that must vanish as its scene starts (a stand-in that only helps while a scene
// is put together) destroys itself before its first frame.

#include "platform/core/Component.h"

namespace rc {

class die : public Component {
 protected:
  void start() override;
};

}  // namespace rc
