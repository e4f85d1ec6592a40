#pragma once
// TrackAhead: on the level object "level_m" — keeps its hand-made track laid as the line ahead,
// from the end of the newest piece on towards the horizon, where the camera sees it beyond the
// barricade. Whenever a new piece is laid (or the newest one replaced) it moves the waypoints to
// the piece's end, bends the "random" ones anew and has the three layers drawn again; the drawing
// merges itself (pathDrawOnStart, meshCombine); a run that draws nothing lays it only once. The
// merged meshes are in world coordinates on holders at the origin, which a merge leaves where
// they are.
//
//   auto& ahead = level.addComponent<TrackAhead>();
//   ahead.waypoints = &waypointGroup;   // the parent of the waypoints, first waypoint at x = 0
//   ahead.path = &pathObject;           // "Path": its pathGenereteOnStart and pathDrawOnStart
//   ahead.redraws = GameLooks::ownMeshesBuilt();

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class TrackAhead : public Component {
 public:
  /// Parent of the waypoints; its x is the newest piece's end.
  Handle<GameObject> waypoints;
  /// "Path", with the track's builder and drawers.
  Handle<GameObject> path;
  /// Whether the line is laid anew with every piece; a run that draws nothing lays it only once.
  bool redraws = true;

 protected:
  void update() override;

 private:
  void layFrom(float x, float sideways);

  float laidAt_ = -1;
  float laidSideways_ = 0;
};

}  // namespace rc
