#include "scenes/HandMadeTrack.h"

#include <string>
#include <utility>
#include <vector>

#include "game/scenery/meshCombine.h"
#include "game/scenery/pathDrawOnStart.h"
#include "game/scenery/pathGenereteOnStart.h"
#include "game/track/TrackPathHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CoinSetup.h"
#include "scenes/GameLooks.h"
#include "scenes/MeshBuilder.h"

namespace rc {
namespace {

constexpr float kStartX = -12.5f;
constexpr float kEndX = -2.5f;
constexpr float kWaypointStep = 1.25f;
// Sleepers as on the generated pieces; rail lengths that join without a gap.
constexpr float kSleeperSpacing = 0.1f;
constexpr float kRailSpacing = 0.1f;
// Half the distance between the rails, and the rail's cross-section.
constexpr float kRailHalfGauge = 0.08f;
constexpr Vec3 kRailSize{0.02f, 0.04f, kRailSpacing + 0.002f};

std::shared_ptr<Mesh> railMesh(float side) {
  MeshBuilder b;
  b.box({side * kRailHalfGauge, kRailSize.y * 0.5f, kRailSpacing * 0.5f}, kRailSize, GameLooks::standard().theme.rail);
  return b.build();
}

Template segment(const char* name, std::shared_ptr<Mesh> mesh) {
  return {name, [mesh = std::move(mesh)](GameObject& root) { showMesh(root.addChild("look"), mesh); }};
}

std::vector<Handle<GameObject>> addWaypoints(GameObject& level) {
  GameObject& parent = level.addChild("waypoints");
  std::vector<Handle<GameObject>> waypoints;
  int index = 0;
  for (float x = kStartX; x <= kEndX + 0.001f; x += kWaypointStep, ++index) {
    GameObject& w = parent.addChild("waypoint" + std::to_string(index));
    w.transform().setPosition({x, 0, 0});
    // The ends stay on the line: the last one meets the first generated piece.
    const bool end = x == kStartX || x + kWaypointStep > kEndX + 0.001f;
    if (!end) w.setTag("random");
    waypoints.push_back(&w);
  }
  return waypoints;
}

void addLayer(GameObject& level, GameObject& path, TrackPathHolder& holder, const char* name, Template seg,
              float spacing) {
  GameObject& layer = level.addChild(name);
  // The merged mesh is drawn by the holder itself, with the segments' white material (their
  // colours are in the vertices); until the first merge it has nothing to draw.
  auto& merged = layer.addComponent<MeshRenderer>();
  merged.castShadows = false;
  merged.setEnabled(false);
  auto& draw = path.addComponent<pathDrawOnStart>();
  draw.segmentTemplate = std::move(seg);
  draw.holder = &layer;
  draw.holder2 = &layer.addComponent<meshCombine>();
  draw.spacing = spacing;
  draw.trackPath = &holder;
}

}  // namespace

void buildHandMadeTrack(GameObject& level) {
  std::vector<Handle<GameObject>> waypoints = addWaypoints(level);
  GameObject& path = level.addChild("Path");
  auto& holder = path.addComponent<TrackPathHolder>();
  auto& generator = path.addComponent<pathGenereteOnStart>();
  generator.trackPath = &holder;
  generator.closedLoop = false;
  generator.waypoints = std::move(waypoints);
  // Named apart from the generated pieces' "prazec" and "kolej", which are counted per piece.
  Template sleeper = themedSleeperTemplate();
  sleeper.name = "handMadeSleeper";
  addLayer(level, path, holder, "prazce", std::move(sleeper), kSleeperSpacing);
  addLayer(level, path, holder, "kolejeLeva", segment("handMadeRail", railMesh(-1)), kRailSpacing);
  addLayer(level, path, holder, "kolejePrava", segment("handMadeRail", railMesh(1)), kRailSpacing);
}

}  // namespace rc
