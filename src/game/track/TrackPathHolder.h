#pragma once
// TrackPathHolder: the component that owns one TrackPath of the scene (a piece's engine path, the
// wagons' path).
//
//   TrackPathHolder& holder = pathObject.addComponent<TrackPathHolder>();
//   holder.setPath(TrackPath(anchors, false, PathSpace::XZ));   // replaces the old path
//   Vec3 p = holder.pointAtTime(0.98f, EndOfPath::Loop);         // in world space
//
// Readers keep a handle to the holder and ask it for its current path every time, so a path that is
// replaced reaches them at once. The path's anchors are taken as points of the holder's own object:
// the queries here move them by the object's transform, which is why path holders stay at the world
// origin (then the curve lies exactly on the waypoints it was built from).

#include <utility>

#include "platform/core/Component.h"
#include "platform/math/TrackPath.h"

namespace rc {

class TrackPathHolder : public Component {
 public:
  /// The current path (empty until one is set); valid until the next setPath.
  const TrackPath& path() const { return path_; }
  /// The current path, for settings such as the normals angle.
  TrackPath& path() { return path_; }
  /// Replaces the current path.
  void setPath(TrackPath path) { path_ = std::move(path); }

  /// Length of the current path.
  float length() const { return path_.length(); }
  /// The world point `distance` along the path.
  Vec3 pointAtDistance(float distance, EndOfPath end) const;
  /// The world rotation `distance` along the path.
  Quat rotationAtDistance(float distance, EndOfPath end) const;
  /// The world point at `time` (0 the start, 1 the end).
  Vec3 pointAtTime(float time, EndOfPath end) const;
  /// The world rotation at `time` (0 the start, 1 the end).
  Quat rotationAtTime(float time, EndOfPath end) const;
  /// How far along the path its point closest to the world point `point` lies.
  float closestDistanceAlongPath(Vec3 point) const;
  /// The time, in [0, 1], of the path's point closest to the world point `point`.
  float closestTimeOnPath(Vec3 point) const;

 private:
  TrackPath path_;
};

}  // namespace rc
