#pragma once
// bigCoinText: the two lines of the big-coin pop-up, both "+" and what the big coin paid.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Text;

class bigCoinText : public Component {
 public:
  Handle<Text> text1;
  Handle<Text> text2;

 protected:
  void start() override;
};

}  // namespace rc
