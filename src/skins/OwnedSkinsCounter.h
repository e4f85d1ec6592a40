#pragma once
// OwnedSkinsCounter: "Owned: {owned entries}/{themes to collect}" on its text, before its first
// frame. An id owned twice counts twice, as the owned list holds it. The themes to collect are the
// catalogue's themes with a showcase: the ground-only skin 0 is no prize, and counting it would
// leave a full collection one short.

#include "platform/core/Component.h"

namespace rc {

class OwnedSkinsCounter : public Component {
 protected:
  void start() override;
};

}  // namespace rc
