#pragma once
// justClick: a plain click sound for a button.
//
//   auto& click = button.addComponent<justClick>();
//   button.getComponent<Button>()->onClick.attach(&click, &justClick::ClickSound);

#include "platform/core/Component.h"

namespace rc {

class justClick : public Component {
 public:
  /// Plays "click_1".
  void ClickSound();
};

}  // namespace rc
