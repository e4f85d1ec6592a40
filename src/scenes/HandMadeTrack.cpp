#include "scenes/HandMadeTrack.h"

#include <string>
#include <utility>
#include <vector>

#include "game/Tags.h"
#include "game/scenery/TrackAhead.h"
#include "game/scenery/meshCombine.h"
#include "game/scenery/pathDrawOnStart.h"
#include "game/scenery/pathGenereteOnStart.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/PathsManager.h"
#include "game/track/TrackPathHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/MeshRenderer.h"
#include "skins/SkinHandler.h"
#include "skins/WorldSkin.h"
#include "scenes/CoinSetup.h"
#include "scenes/GameLooks.h"
#include "scenes/MeshBuilder.h"
#include "scenes/ThemeRecipe.h"
#include "scenes/ThemeTable.h"
#include "scenes/TrackZone.h"

namespace rc {
namespace {

// The line ahead: from the newest piece's end (the waypoints' parent) as far as the ground laid
// beyond it always reaches; its bends are wide enough to see from the first piece on.
constexpr float kLength = PathsManager::kGroundTileLength;
constexpr float kWaypointStep = 1.25f;
constexpr float kBendAtLeast = 0.5f;
// Where the line ahead starts before the first pieces are laid: the end of the second piece.
constexpr float kFirstEnd = GameDifficultyController::kDefaultPathLength;
// Sleepers as on the generated pieces; rail lengths that join without a gap (short enough to
// follow the bends).
constexpr float kSleeperSpacing = 0.1f;
constexpr float kRailSpacing = 0.25f;
// Half the distance between the rails, and the rail's cross-section.
constexpr float kRailHalfGauge = 0.08f;
constexpr Vec3 kRailSize{0.02f, 0.04f, kRailSpacing + 0.002f};

// White, to take the colour of the rails of the theme worn.
std::shared_ptr<Mesh> railMesh(float side) {
  MeshBuilder b;
  b.box({side * kRailHalfGauge, kRailSize.y * 0.5f, kRailSpacing * 0.5f}, kRailSize, Vec4(1.0f));
  return b.build();
}

// The worn theme's rail colour, as its pieces' rails have it (the starter theme's without one).
Vec4 wornRailColour() {
  if (const WorldSkin* skin = SkinHandler::activeSkin()) {
    for (const ThemeRecipe& recipe : themeRecipes()) {
      if (recipe.id == skin->id) return recipe.colours.rail;
    }
  }
  return GameLooks::standard().theme.rail;
}

// A rail segment; the left one also carries the track's zone, which clears the scenery off the
// line ahead as it is laid.
Template railSegment(float side) {
  return {"handMadeRail", [mesh = railMesh(side), side](GameObject& root) {
            showMesh(root.addChild("look"), mesh, true, wornRailColour());
            if (side < 0) addTrackZone(root);
          }};
}

std::vector<Handle<GameObject>> addWaypoints(GameObject& parent) {
  parent.transform().setPosition({kFirstEnd, 0, 0});
  std::vector<Handle<GameObject>> waypoints;
  const int count = static_cast<int>(kLength / kWaypointStep) + 1;
  for (int index = 0; index < count; ++index) {
    GameObject& w = parent.addChild("waypoint" + std::to_string(index));
    w.transform().setLocalPosition({kWaypointStep * static_cast<float>(index), 0, 0});
    // The first one joins the newest piece; every other one bends.
    if (index > 0) w.setTag(tag::kRandomWaypoint);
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
  GameObject& waypointGroup = level.addChild("waypoints");
  std::vector<Handle<GameObject>> waypoints = addWaypoints(waypointGroup);
  GameObject& path = level.addChild("Path");
  auto& holder = path.addComponent<TrackPathHolder>();
  auto& generator = path.addComponent<pathGenereteOnStart>();
  generator.trackPath = &holder;
  generator.closedLoop = false;
  generator.waypoints = std::move(waypoints);
  generator.minRailOffset = kBendAtLeast;
  // Named apart from the generated pieces' "prazec" and "kolej", which are counted per piece.
  Template sleeper = themedSleeperTemplate();
  sleeper.name = "handMadeSleeper";
  addLayer(level, path, holder, "prazce", std::move(sleeper), kSleeperSpacing);
  addLayer(level, path, holder, "kolejeLeva", railSegment(-1), kRailSpacing);
  addLayer(level, path, holder, "kolejePrava", railSegment(1), kRailSpacing);
  auto& ahead = level.addComponent<TrackAhead>();
  ahead.waypoints = &waypointGroup;
  ahead.path = &path;
  ahead.redraws = GameLooks::ownMeshesBuilt();
}

}  // namespace rc
