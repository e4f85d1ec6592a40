#include "game/scenery/TrackAhead.h"

#include "game/scenery/pathDrawOnStart.h"
#include "game/scenery/pathGenereteOnStart.h"
#include "game/track/PathsManager.h"
#include "platform/core/GameObject.h"

namespace rc {

void TrackAhead::update() {
  const PathsManager* paths = PathsManager::inst();
  // Before the first pieces there is no line to continue; a run that draws nothing (headless,
  // soak runs) leaves the line where it was first laid: it is only seen.
  if (!paths || paths->Distance() <= 0) return;
  if (laidAt_ >= 0 && !redraws) return;
  if (paths->Distance() == laidAt_ && paths->CurrentEndOffset() == laidSideways_) return;
  layFrom(paths->Distance(), paths->CurrentEndOffset());
}

void TrackAhead::layFrom(float x, float sideways) {
  laidAt_ = x;
  laidSideways_ = sideways;
  GameObject* group = waypoints.get();
  GameObject* pathObject = path.get();
  if (!group || !pathObject || group->children().empty()) return;
  group->transform().setPosition({x, 0, 0});
  // The first waypoint joins the piece where it ends; the others bend as the builder draws.
  Transform& joint = group->children().front()->transform();
  joint.setPosition({x, 0, sideways});
  auto* builder = pathObject->getComponent<pathGenereteOnStart>();
  if (!builder) return;
  builder->generuj(true);
  for (pathDrawOnStart* layer : pathObject->getComponents<pathDrawOnStart>()) layer->Generate();
}

}  // namespace rc
