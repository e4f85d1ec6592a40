#pragma once
// ChargeBarColor: colours the charge bar by its fill — green, yellow, orange-red as the charge
// grows; the other way round during a challenge, when the bar shows the time left.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Image;

class ChargeBarColor : public Component {
 public:
  Handle<Image> img;

  /// The HTML colour for a fill `f` in the given mode (as the bar shows it this frame).
  static const char* colourFor(double f, bool challenge, bool prepChallenge);

 protected:
  void start() override;
  void update() override;
};

}  // namespace rc
