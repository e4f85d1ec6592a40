#pragma once
// comboText: the two lines of a combo pop-up — the count, and the coins just paid.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Text;

class comboText : public Component {
 public:
  Handle<Text> text1;
  Handle<Text> text2;

 protected:
  void start() override;
};

}  // namespace rc
