/*
 * Copies the active theme's light settings once, at start, onto the Light of the same object;
 * without a theme or a Light nothing changes. The colour comes from pickColour, which may draw
 * from Random::looks.
 */
#include "skins/SetSkinLight.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/render/Light.h"
#include "platform/ui/Animator.h"
#include "skins/SkinHandler.h"

namespace rc {

Vec4 SetSkinLight::pickColour(const WorldSkin& skin) {
  // The draw stands last in the condition, so a theme without light skins takes no value from the
  // generator.
  if (skin.hasLightSkin && !skin.lightSkins.empty() && Random::looks().value() >= 0.5f) {
    const int count = static_cast<int>(skin.lightSkins.size());
    return skin.lightSkins[static_cast<std::size_t>(Random::looks().range(0, count))];
  }
  return skin.defaultLight;
}

void SetSkinLight::start() {
  const WorldSkin* skin = SkinHandler::activeSkin();
  Light* light = gameObject().getComponent<Light>();
  if (!skin || !light) return;
  // The conversion to Vec3 drops the alpha.
  light->color = Vec3(pickColour(*skin));
  light->ambient = skin->sky.ambient;
  light->shadowStrength = skin->sky.shadowStrength;
  transform().setRotation(eulerToQuat(skin->sky.sunEuler));
  if (skin->lightAnimator) {
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setEnabled(true);
  }
}

}  // namespace rc
