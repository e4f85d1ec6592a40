#include "platform/math/TrackPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"

namespace rc {
namespace {

constexpr float kControlLength = 0.3f;
// Sampling: chords of about this length at most, each turning at most this much, which keeps the
// polyline's length within a few parts in 10^5 of the curve's and its points within 1e-4 of it.
constexpr float kMaxChord = 0.01f;
constexpr float kMaxTurnRadians = 2.0f * 3.14159265f / 180.0f;
constexpr int kMaxStepsPerSegment = 4096;
// Polyline segments per bounding box of the closest-point search.
constexpr std::size_t kClusterSegments = 16;
// Samples closer than this to the previous vertex are dropped, so no polyline segment has zero length.
constexpr float kMergeDistance = 1e-6f;

constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};

using Segment = std::array<Vec3, 4>;

Vec3 safeNormalize(Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-9f ? v / length : Vec3(0.0f);
}

// The two automatic controls of one anchor: towards the previous and towards the next neighbour.
struct Controls {
  Vec3 in{0.0f};
  Vec3 out{0.0f};
};

Controls autoControls(const std::vector<Vec3>& anchors, std::size_t i, bool closed) {
  const std::size_t count = anchors.size();
  const Vec3 anchor = anchors[i];
  const bool hasPrevious = closed || i > 0;
  const bool hasNext = closed || i + 1 < count;
  const Vec3 toPrevious = hasPrevious ? anchors[(i + count - 1) % count] - anchor : Vec3(0.0f);
  const Vec3 toNext = hasNext ? anchors[(i + 1) % count] - anchor : Vec3(0.0f);
  // The bisecting direction points towards the previous neighbour and away from the next one.
  const Vec3 direction = safeNormalize(safeNormalize(toPrevious) - safeNormalize(toNext));
  return {anchor + direction * glm::length(toPrevious) * kControlLength,
          anchor - direction * glm::length(toNext) * kControlLength};
}

std::vector<Segment> bezierSegments(const std::vector<Vec3>& anchors, bool closed) {
  const std::size_t count = anchors.size();
  std::vector<Controls> controls(count);
  for (std::size_t i = 0; i < count; ++i) controls[i] = autoControls(anchors, i, closed);
  if (!closed) {
    // An open path's end anchors have one neighbour; their control aims halfway at its control.
    controls[0].out = (anchors[0] + controls[1].in) * 0.5f;
    controls[count - 1].in = (anchors[count - 1] + controls[count - 2].out) * 0.5f;
  }
  const std::size_t segmentCount = closed ? count : count - 1;
  std::vector<Segment> segments(segmentCount);
  for (std::size_t i = 0; i < segmentCount; ++i) {
    const std::size_t next = (i + 1) % count;
    segments[i] = {anchors[i], controls[i].out, controls[next].in, anchors[next]};
  }
  return segments;
}

Vec3 bezierPoint(const Segment& s, float t) {
  const float u = 1.0f - t;
  return u * u * u * s[0] + 3.0f * u * u * t * s[1] + 3.0f * u * t * t * s[2] + t * t * t * s[3];
}

Vec3 bezierDerivative(const Segment& s, float t) {
  const float u = 1.0f - t;
  return 3.0f * u * u * (s[1] - s[0]) + 6.0f * u * t * (s[2] - s[1]) + 3.0f * t * t * (s[3] - s[2]);
}

// How much the control polygon turns: an upper bound for how much the curve itself turns.
float controlPolygonTurn(const Segment& s) {
  float turn = 0.0f;
  Vec3 previousLeg{0.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    const Vec3 leg = safeNormalize(s[i + 1] - s[i]);
    if (leg == Vec3(0.0f)) continue;
    if (previousLeg != Vec3(0.0f)) turn += std::acos(std::clamp(glm::dot(previousLeg, leg), -1.0f, 1.0f));
    previousLeg = leg;
  }
  return turn;
}

int stepsFor(const Segment& s) {
  const float polygon = glm::distance(s[0], s[1]) + glm::distance(s[1], s[2]) + glm::distance(s[2], s[3]);
  const float estimate = 0.5f * (polygon + glm::distance(s[0], s[3]));
  const float steps =
      std::max(std::ceil(estimate / kMaxChord), std::ceil(controlPolygonTurn(s) / kMaxTurnRadians));
  return std::clamp(static_cast<int>(std::min(steps, float(kMaxStepsPerSegment))), 1, kMaxStepsPerSegment);
}

// The curve as a polyline: vertices, the curve's derivative at each and the distance to each.
struct Samples {
  std::vector<Vec3> vertices;
  std::vector<Vec3> derivatives;
  std::vector<float> distances;
};

Samples sampleCurve(const std::vector<Segment>& segments) {
  Samples samples{{segments[0][0]}, {bezierDerivative(segments[0], 0.0f)}, {0.0f}};
  for (const Segment& segment : segments) {
    const int steps = stepsFor(segment);
    for (int k = 1; k <= steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      const Vec3 point = bezierPoint(segment, t);
      const float chord = glm::distance(point, samples.vertices.back());
      if (chord < kMergeDistance) continue;
      samples.vertices.push_back(point);
      samples.derivatives.push_back(bezierDerivative(segment, t));
      samples.distances.push_back(samples.distances.back() + chord);
    }
  }
  return samples;
}

// The forward direction at each vertex: the curve's derivative, or the neighbouring chord where the
// derivative vanishes (a control on its anchor).
std::vector<Vec3> vertexTangents(const std::vector<Vec3>& vertices, const std::vector<Vec3>& derivatives) {
  std::vector<Vec3> tangents(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    tangents[i] = safeNormalize(derivatives[i]);
    if (tangents[i] != Vec3(0.0f)) continue;
    const std::size_t before = i > 0 ? i - 1 : i;
    const std::size_t after = i + 1 < vertices.size() ? i + 1 : i;
    tangents[i] = safeNormalize(vertices[after] - vertices[before]);
  }
  return tangents;
}

}  // namespace

TrackPath::TrackPath(const std::vector<Vec3>& anchors, bool closed, PathSpace space) {
  std::vector<Vec3> flat = anchors;
  if (space == PathSpace::XZ) {
    for (Vec3& anchor : flat) anchor.y = 0.0f;
  }
  if (flat.empty()) return;
  if (flat.size() < 2) {
    vertices_.push_back(flat[0]);
    return;
  }
  Samples samples = sampleCurve(bezierSegments(flat, closed));
  vertices_ = std::move(samples.vertices);
  distances_ = std::move(samples.distances);
  const std::vector<Vec3> tangents = vertexTangents(vertices_, samples.derivatives);
  baseRotations_.reserve(tangents.size());
  for (const Vec3& tangent : tangents) baseRotations_.push_back(lookRotation(tangent, kWorldUp));
  clusters_ = boundingClusters(vertices_);
}

float TrackPath::length() const { return hasLength() ? distances_.back() : 0.0f; }

Vec3 TrackPath::pointAtDistance(float distance, EndOfPath end) const {
  if (warnIfEmpty()) return fixedPoint();
  return pointAt(placeAtDistance(wrapDistance(distance, end)));
}

Quat TrackPath::rotationAtDistance(float distance, EndOfPath end) const {
  if (warnIfEmpty()) return kIdentityRotation;
  return rotationAt(placeAtDistance(wrapDistance(distance, end)));
}

Vec3 TrackPath::pointAtTime(float time, EndOfPath end) const { return pointAtDistance(time * length(), end); }

Quat TrackPath::rotationAtTime(float time, EndOfPath end) const {
  return rotationAtDistance(time * length(), end);
}

float TrackPath::closestDistanceAlongPath(Vec3 point) const {
  if (warnIfEmpty()) return 0.0f;
  return distanceAt(closestPlace(point));
}

float TrackPath::closestTimeOnPath(Vec3 point) const {
  if (warnIfEmpty()) return 0.0f;
  return clamp01(distanceAt(closestPlace(point)) / length());
}

Vec3 TrackPath::closestPointOnPath(Vec3 point) const {
  if (warnIfEmpty()) return fixedPoint();
  return pointAt(closestPlace(point));
}

void TrackPath::setNormalsAngle(float degrees) {
  if (degrees == normalsAngle_) return;
  normalsAngle_ = degrees;
  lean_ = glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 0.0f, 1.0f));
}

bool TrackPath::hasLength() const { return vertices_.size() >= 2; }

bool TrackPath::warnIfEmpty() const {
  if (hasLength()) return false;
  if (!warned_) {
    warned_ = true;
    log::warn(
        "TrackPath: the path has no length (fewer than two distinct anchors); queries return a fixed point");
  }
  return true;
}

Vec3 TrackPath::fixedPoint() const { return vertices_.empty() ? Vec3(0.0f) : vertices_.front(); }

float TrackPath::wrapDistance(float distance, EndOfPath end) const {
  const float total = length();
  if (end == EndOfPath::Stop || (distance >= 0.0f && distance <= total))
    return std::clamp(distance, 0.0f, total);
  const float wrapped = std::fmod(distance, total);
  return wrapped < 0.0f ? wrapped + total : wrapped;
}

TrackPath::Place TrackPath::placeAtDistance(float distance) const {
  // The first vertex whose distance exceeds `distance`, kept so that a segment follows it.
  const auto after = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, distance);
  const std::size_t segment = static_cast<std::size_t>(after - distances_.begin()) - 1;
  return {segment, inverseLerp(distances_[segment], distances_[segment + 1], distance)};
}

// Boxes around runs of kClusterSegments polyline segments (each run shares its end vertex with the
// next), slightly enlarged so rounding never hides a segment from the search.
std::vector<TrackPath::Cluster> TrackPath::boundingClusters(const std::vector<Vec3>& vertices) {
  std::vector<Cluster> clusters;
  for (std::size_t first = 0; first + 1 < vertices.size(); first += kClusterSegments) {
    const std::size_t last = std::min(first + kClusterSegments, vertices.size() - 1);
    Cluster cluster{vertices[first], vertices[first], first, last};
    for (std::size_t i = first; i <= last; ++i) {
      cluster.low = glm::min(cluster.low, vertices[i]);
      cluster.high = glm::max(cluster.high, vertices[i]);
    }
    const Vec3 margin = 1e-5f * (glm::abs(cluster.low) + glm::abs(cluster.high)) + 1e-6f;
    cluster.low -= margin;
    cluster.high += margin;
    clusters.push_back(cluster);
  }
  return clusters;
}

TrackPath::Place TrackPath::closestPlace(Vec3 point) const {
  // Search the cluster nearest to the point first; the distance found there rules out every cluster
  // whose box lies farther away. Equal distances go to the earlier segment, as in a plain scan.
  const auto gap = [&](const Cluster& c) {
    const Vec3 outside = glm::max(glm::max(c.low - point, point - c.high), Vec3(0.0f));
    return glm::dot(outside, outside);
  };
  std::size_t nearest = 0;
  for (std::size_t k = 1; k < clusters_.size(); ++k) {
    if (gap(clusters_[k]) < gap(clusters_[nearest])) nearest = k;
  }
  Candidate best;
  searchCluster(clusters_[nearest], point, best);
  for (std::size_t k = 0; k < clusters_.size(); ++k) {
    if (k != nearest && gap(clusters_[k]) <= best.squared) searchCluster(clusters_[k], point, best);
  }
  return best.place;
}

void TrackPath::searchCluster(const Cluster& cluster, Vec3 point, Candidate& best) const {
  for (std::size_t i = cluster.first; i < cluster.last; ++i) {
    const Vec3 start = vertices_[i];
    const Vec3 chord = vertices_[i + 1] - start;
    const float fraction = clamp01(glm::dot(point - start, chord) / glm::dot(chord, chord));
    const Vec3 offset = start + chord * fraction - point;
    const float squared = glm::dot(offset, offset);
    if (squared < best.squared || (squared == best.squared && i < best.place.segment))
      best = {{i, fraction}, squared};
  }
}

Vec3 TrackPath::pointAt(Place place) const {
  return glm::mix(vertices_[place.segment], vertices_[place.segment + 1], place.fraction);
}

Quat TrackPath::rotationAt(Place place) const {
  const Quat base =
      glm::slerp(baseRotations_[place.segment], baseRotations_[place.segment + 1], place.fraction);
  return glm::normalize(base * lean_);
}

float TrackPath::distanceAt(Place place) const {
  return distances_[place.segment] +
         (distances_[place.segment + 1] - distances_[place.segment]) * place.fraction;
}

}  // namespace rc
