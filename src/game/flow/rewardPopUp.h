#pragma once
// rewardPopUp: the reward panel that shows an amount; the game controller sets the amount right
// after creating the panel.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Text;

class rewardPopUp : public Component {
 public:
  Handle<Text> amountText;
  int rewardAmount = 0;

 protected:
  void start() override;
};

}  // namespace rc
