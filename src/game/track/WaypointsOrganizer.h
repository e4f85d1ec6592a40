#pragma once
// WaypointsOrganizer: lays out the waypoints of a track piece as children of its own object, when
// the piece is created.
//
//   auto& organizer = waypointsObject.addComponent<WaypointsOrganizer>();
//   organizer.waypoint = waypointTemplate();            // in the track-piece template
//   // PathsManager instantiates the piece
//   const WaypointList& list = organizer.getWaypoints();   // "start_0" ... "end_1"
//
// A piece runs from x = D (the manager's Distance) to D + L with C bends evenly spaced, each drawn
// sideways from [-R, R] (R = currentRailOffset); it starts at the sideways offset where the previous
// piece ended and ends at an offset drawn from [-R/2.1, R/2.1]. A joint is either askew (the new
// piece's first bend is the point reflection of the old piece's last bend about the joint, so the
// curve keeps its slope) or, when that reflection would leave the band, made of two short straight
// stubs on each side so the track crosses the joint parallel to x. The joint state lives in the
// paths manager: each piece consumes what the previous one left and leaves it for the next.

#include <string>

#include "game/track/WaypointList.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace rc {

class PathsManager;

class WaypointsOrganizer : public Component {
 public:
  /// The finished waypoints, in order (the object's children in creation order).
  WaypointList _waypoints;
  /// The waypoint marker to copy.
  Template waypoint;

  /// The finished waypoints (the same list as `_waypoints`).
  const WaypointList& getWaypoints() const { return _waypoints; }

  /// Decides the next joint from this piece's last bend offset `_offset`, its end offset
  /// `_endOffset` and the band's half-width `_maxOffset`: askew when the reflected bend stays in
  /// [-_maxOffset, _maxOffset] (edges included), else straight stubs. Writes the paths manager's
  /// joint state and this piece's stub flag.
  void canContinueAskew(float _offset, float _endOffset, float _maxOffset);

 protected:
  void awake() override;

 private:
  void build(PathsManager& paths, float railOffset);
  void makeBend(PathsManager& paths, int i, float spacing, float start, float railOffset);
  void makeWaypoint(std::string name, float x, float z);

  // Taken from the difficulty and the paths manager when the piece wakes, before it is built.
  float _length = 0.0f;
  int _curves = 0;
  float _distance = 0.0f;
  bool _helperWaypoints = true;
};

}  // namespace rc
