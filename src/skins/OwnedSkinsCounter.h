#pragma once
// OwnedSkinsCounter: "Owned: {owned entries}/{themes in the catalogue}" on its text, before its
// first frame. An id owned twice counts twice, as the owned list holds it.

#include "platform/core/Component.h"

namespace rc {

class OwnedSkinsCounter : public Component {
 protected:
  void start() override;
};

}  // namespace rc
