#pragma once
// LoadingBar: the bar of the loading screen; it fills while the scene change waits, so the
// player sees the change is under way.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Image;

class LoadingBar : public Component {
 public:
  Handle<Image> bar;
  /// Seconds from empty to full; the scene change waits 0.33 s before its one-frame swap.
  float fillSeconds = 0.33f;

 protected:
  void onEnable() override;
  void update() override;

 private:
  float shownFor_ = 0;
};

}  // namespace rc
