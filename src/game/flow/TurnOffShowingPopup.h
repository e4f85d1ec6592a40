#pragma once
// TurnOffShowingPopup: on every queued pop-up panel; its closing step frees the pop-up queue.

#include "platform/core/Component.h"

namespace rc {

class TurnOffShowingPopup : public Component {
 public:
  /// Frees the pop-up queue of the live game controller and removes the panel.
  void TurnOff();
};

}  // namespace rc
