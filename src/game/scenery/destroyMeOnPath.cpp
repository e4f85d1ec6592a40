#include "game/scenery/destroyMeOnPath.h"

#include "game/Tags.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Animator.h"

namespace rc {

void destroyMeOnPath::start() {
  if (rotace)
    transform().setRotation(eulerToQuat({0.0f, static_cast<float>(Random::looks().range(0, 360)), 0.0f}));
  show(false);
  startRoutine(showLater());
}

Routine destroyMeOnPath::showLater() {
  co_await WaitForSeconds{kHiddenSeconds};
  show(true);
}

void destroyMeOnPath::show(bool shown) {
  if (auto* renderer = gameObject().getComponent<MeshRenderer>()) renderer->setEnabled(shown);
  if (auto* animator = gameObject().getComponent<Animator>()) animator->setEnabled(shown);
}

// The object goes at the end of the frame rather than at once: an overlapping partner still hears
// the same report and decides for itself (so two objects of one rule both go).
void destroyMeOnPath::removeSelf() {
  mazuSe_ = true;
  destroy(gameObject(), static_cast<float>(kGameTimeEpsilon));
}

bool destroyMeOnPath::losesTo(const destroyMeOnPath& other) const {
  if (priorityInLine == 0 || other.priorityInLine == 0) return other.priority >= priority;
  return priorityInLine < other.priorityInLine;
}

void destroyMeOnPath::onTriggerEnter(GameObject& other) {
  if (mazuSe_) return;
  if ((other.compareTag(tag::kRailCollider) && !immortal) || (other.compareTag(tag::kWater) && !inWater) ||
      (other.compareTag(tag::kNotWater) && inWater)) {
    removeSelf();
    return;
  }
  const destroyMeOnPath* rival = other.getComponent<destroyMeOnPath>();
  const bool scenery = rival && other.compareTag(tag::kEnvironmentObject);
  if (scenery && losesTo(*rival)) removeSelf();
  // Only scenery is ever knocked out: the track's zones, the ponds' markers and the train stay.
  if (killOther && scenery) destroy(other);
}

}  // namespace rc
