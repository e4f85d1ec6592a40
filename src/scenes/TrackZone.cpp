#include "scenes/TrackZone.h"

#include "game/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/GameLooks.h"
#include "scenes/PhysicsLayers.h"

namespace rc {
namespace {

// Wide enough for the rails and the sleepers' ends, as long as a generated rail segment.
constexpr Vec3 kRailZone{0.5f, 0.2f, 0.25f};

}  // namespace

void addTrackZone(GameObject& segment) {
  if (!GameLooks::ownMeshesBuilt()) return;
  GameObject& zone = segment.addChild("railZone");
  zone.setTag(tag::kRailCollider);
  zone.setLayer(kTrackZoneLayer);
  auto& box = zone.addComponent<BoxCollider>();
  box.size = kRailZone;
  box.center = {0.0f, kRailZone.y * 0.5f, kRailZone.z * 0.5f};
  box.isTrigger = true;
}

}  // namespace rc
