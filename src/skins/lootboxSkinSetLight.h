#pragma once
// lootboxSkinSetLight: the light of the lootbox screen, which takes the colour of the theme just
// won and goes back to the warm white when the screen is reset.
//
//   auto& light = lamp.addComponent<lootboxSkinSetLight>();   // on the object with the Light
//   light.setLightBySkin(handler.worldSkin);                  // a won theme is shown
//   light.setDefaultLight();                                  // the screen is reset
//
// The lootbox handler hands over the skin it shows, so the light needs no way back to it.

#include "platform/core/Component.h"

namespace rc {

struct WorldSkin;

class lootboxSkinSetLight : public Component {
 public:
  /// The light on this object takes `worldSkin`'s default light; nothing for nullptr.
  void setLightBySkin(const WorldSkin* worldSkin);
  /// The light on this object takes the warm white (255, 244, 214), whatever theme was shown.
  void setDefaultLight();
};

}  // namespace rc
