/*
 * Swings the animator's bool back and forth and turns its blend into the light's strength each
 * frame.
 */
#include "game/scenery/LightPulse.h"

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/ui/Animator.h"

namespace rc {
namespace {

constexpr const char* kParameter = "pulse";
constexpr float kSwing = 0.15f;

}  // namespace

void LightPulse::update() {
  auto* animator = gameObject().getComponent<Animator>();
  auto* light = gameObject().getComponent<Light>();
  if (!animator || !light || !animator->isActiveAndEnabled()) return;
  // Turn the animation round at each end.
  const float blend = animator->blend(kParameter);
  // The bool flips only at the ends, so in between the blend keeps its direction.
  if (!animator->getBool(kParameter) && blend <= 0.0f) animator->setBool(kParameter, true);
  if (animator->getBool(kParameter) && blend >= 1.0f) animator->setBool(kParameter, false);
  // Blend 0 gives 0.85, 0.5 gives 1 and 1 gives 1.15, whatever intensity was set before.
  light->intensity = 1.0f - kSwing + 2.0f * kSwing * blend;
}

}  // namespace rc
