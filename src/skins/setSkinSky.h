#pragma once
// setSkinSky: on the scene's camera, takes the active theme's sky colour and fog before the first
// frame, so the world fades into its own sky.
//
//   camera.addComponent<Camera>();
//   camera.addComponent<setSkinSky>();

#include "platform/core/Component.h"

namespace rc {

class setSkinSky : public Component {
 protected:
  void start() override;
};

}  // namespace rc
