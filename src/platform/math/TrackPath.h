#pragma once
// A smooth curve through an ordered row of anchor points (the waypoints of a track piece), queried by
// distance along it.
//
//   rc::TrackPath path(waypointPositions, /*closed=*/false, rc::PathSpace::XZ);
//   rc::Vec3 p = path.pointAtDistance(distanceTraveled, rc::EndOfPath::Stop);
//   rc::Quat r = path.rotationAtDistance(distanceTraveled, rc::EndOfPath::Stop);
//   float d = path.closestDistanceAlongPath(wagonPosition);
//   if (path.closestTimeOnPath(enginePosition) >= 1.0f) arrived();
//   path.setNormalsAngle(45.0f);   // lean every up axis about the tangent
//
// The curve is a chain of cubic Bézier segments, one between each pair of neighbouring anchors. The
// control points are placed automatically: each inner anchor's two controls lie on the line that
// bisects the directions to its neighbours, at 0.3 times the distance to each neighbour, so the curve
// runs through every anchor without a kink; the end anchors of an open path have one neighbour and
// aim their control along the chord to it (0.3 of its length). Two open paths that share an end
// anchor, with the anchors either side of it on one line, therefore meet with the same slope. At
// construction the curve is sampled into a polyline with cumulative distances, in adaptive steps:
// each chord turns at most 2 degrees, its midpoint lies within 5e-5 units of the curve's and it is at
// most 0.05 long, which keeps the length within a few parts in 10^5 of the curve's and needs far
// fewer vertices than even steps on gentle bends. Every query reads that polyline: distances are
// arc lengths, time 0 is the start and 1 the end (the exact end point answers a closest time of
// exactly 1). A closest-point search scans only the runs of polyline segments whose bounding boxes
// could hold the answer, starting with the run where the search before found its own; a query by
// distance or time starts from the segment of the query before. (So one path is not for queries
// from several threads at once.)
//
// A rotation's forward axis is the tangent (the curve's tangents at the two neighbouring vertices,
// blended) and its up axis the curve's normal: world up made perpendicular to the tangent (exactly +y
// on an XZ path), then turned about the tangent by the normals angle. A path with fewer than two
// distinct anchors has no length; its queries log one warning and return the anchor (or the origin)
// and the identity rotation.

#include <cstddef>
#include <limits>
#include <vector>

#include "platform/math/Math.h"

namespace rc {

/// Where the anchors live: flattened onto the ground plane y = 0 (track pieces) or in full 3D.
enum class PathSpace { XYZ, XZ };

/// What a point or rotation query does with a distance or time beyond an end of the path.
enum class EndOfPath {
  Loop,  ///< Wraps around to the other end, modulo the length (an exact end stays where it is).
  Stop,  ///< Clamps to the nearer end.
};

class TrackPath {
 public:
  /// An empty path; its queries warn once and return the origin.
  TrackPath() = default;

  /// Builds the curve through `anchors` in order; `closed` adds a segment from the last anchor back
  /// to the first. In `PathSpace::XZ` each anchor's y is set to 0. The anchors are copied.
  TrackPath(const std::vector<Vec3>& anchors, bool closed, PathSpace space);

  /// The arc length of the whole curve; 0 for an empty path.
  float length() const;

  /// The point `distance` units along the curve from its start.
  Vec3 pointAtDistance(float distance, EndOfPath end) const;

  /// The curve's rotation `distance` units along it: +z along the tangent, +y along the normal.
  Quat rotationAtDistance(float distance, EndOfPath end) const;

  /// The point at `time` (0 the start, 1 the end), a fraction of the length.
  Vec3 pointAtTime(float time, EndOfPath end) const;

  /// The rotation at `time` (0 the start, 1 the end).
  Quat rotationAtTime(float time, EndOfPath end) const;

  /// How far along the curve its point closest to `point` lies, in [0, length()].
  float closestDistanceAlongPath(Vec3 point) const;

  /// The time, in [0, 1], of the curve's point closest to `point`.
  float closestTimeOnPath(Vec3 point) const;

  /// The curve's point closest to `point`.
  Vec3 closestPointOnPath(Vec3 point) const;

  /// Turns the normal at every anchor about the tangent by `degrees` (0: no lean); rotation queries
  /// reflect it at once.
  void setNormalsAngle(float degrees);

 private:
  // A run of consecutive polyline segments and the box around it, for the closest-point search.
  struct Cluster {
    Vec3 low{0.0f};
    Vec3 high{0.0f};
    std::size_t first = 0;  // vertex where the run starts
    std::size_t last = 0;   // vertex where it ends
  };

  // A place on the polyline: between vertex `segment` and the next, `fraction` of the way.
  struct Place {
    std::size_t segment = 0;
    float fraction = 0.0f;
  };

  bool hasLength() const;
  bool warnIfEmpty() const;
  Vec3 fixedPoint() const;
  float wrapDistance(float distance, EndOfPath end) const;
  Place placeAtDistance(float distance) const;
  std::size_t firstAbove(float distance) const;
  // The best place found so far by a closest-point search.
  struct Candidate {
    Place place;
    float squared = std::numeric_limits<float>::infinity();
  };

  static std::vector<Cluster> boundingClusters(const std::vector<Vec3>& vertices);
  Place closestPlace(Vec3 point) const;
  void searchCluster(const Cluster& cluster, Vec3 point, Candidate& best) const;
  Vec3 pointAt(Place place) const;
  Quat rotationAt(Place place) const;
  float distanceAt(Place place) const;

  std::vector<Vec3> vertices_;
  std::vector<float> distances_;  // from the start to each vertex
  std::vector<Vec3> tangents_;    // the curve's unit tangent at each vertex
  std::vector<Cluster> clusters_;
  Quat lean_ = kIdentityRotation;  // the normals angle, as a turn about the local forward axis
  float normalsAngle_ = 0.0f;
  mutable bool warned_ = false;
  // Where the last closest-point search and the last query by distance found their answers.
  mutable std::size_t lastCluster_ = 0;
  mutable std::size_t lastSegment_ = 0;
};

}  // namespace rc
