/*
 * Changes nothing but the colour of the Light on its own object, without alpha. Light skins play
 * no part, so a won theme shows its default light.
 */
#include "skins/lootboxSkinSetLight.h"

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "skins/WorldSkin.h"

namespace rc {

void lootboxSkinSetLight::setLightBySkin(const WorldSkin* worldSkin) {
  Light* light = gameObject().getComponent<Light>();
  if (light && worldSkin) light->color = Vec3(worldSkin->defaultLight);
}

void lootboxSkinSetLight::setDefaultLight() {
  if (Light* light = gameObject().getComponent<Light>()) light->color = Vec3(kDefaultLightColour);
}

}  // namespace rc
