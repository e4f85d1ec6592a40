/*
 * Describes the track's objects as named templates, each with a build function that fills the root
 * it is given. For a track piece that function creates the two path objects, then the waypoint
 * parent, storing their handles in getPaths, and runs the caller's extra step last, so that step
 * can count on all of them.
 */
#include "scenes/TrackTemplates.h"

#include <string>
#include <utility>

#include "game/track/GeneratePathTrain.h"
#include "game/track/GeneratePathVagony.h"
#include "game/track/TrackPathHolder.h"
#include "game/track/WaypointsOrganizer.h"
#include "game/track/getPaths.h"
#include "platform/core/GameObject.h"
#include "scenes/GameScenery.h"

namespace rc {
namespace {

// A path object with its builder of kind `Builder` and the holder the builder fills.
template <class Builder>
GameObject& addPathObject(GameObject& root, std::string name) {
  GameObject& object = root.addChild(std::move(name));
  TrackPathHolder& holder = object.addComponent<TrackPathHolder>();
  // The holder is added first because the builder is given its address.
  object.addComponent<Builder>().trackPath = &holder;
  return object;
}

}  // namespace

Template waypointTemplate() {
  return {"waypoint", [](GameObject&) {}};
}

Template trackPieceTemplate(const Template& waypoint, std::function<void(GameObject& root)> addParts) {
  // The waypoint template and addParts are captured by value, since the build function outlives
  // this call.
  return {"TrackPiece", [waypoint, addParts = std::move(addParts)](GameObject& root) {
            getPaths& parts = root.addComponent<getPaths>();
            parts.PathTrain = addPathObject<GeneratePathTrain>(root, "Path").handle();
            parts.PathVagony = addPathObject<GeneratePathVagony>(root, "PathVagony").handle();
            GameObject& waypoints = root.addChild("Waypoints");
            waypoints.addComponent<WaypointsOrganizer>().waypoint = waypoint;
            parts.Waypoints = waypoints.handle();
            if (addParts) addParts(root);
          }};
}

Template groundTileTemplate() {
  return {"GroundTile", [](GameObject& root) { dressGroundTile(root); }};
}

}  // namespace rc
