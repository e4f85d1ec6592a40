#include "platform/math/TrackPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/compat/BitCast.h"
#include "platform/log/Log.h"
#include "platform/math/SameBits.h"

namespace rc {
namespace {

constexpr float kControlLength = 0.3f;
// Sampling: each chord turns at most this much, its midpoint strays at most this far from the
// curve's (which also bounds the polyline's length error by a few parts in 10^5), and it is at most
// this long, so that no S-bend hides inside one.
constexpr float kMaxTurnRadians = 2.0f * 3.14159265f / 180.0f;
constexpr float kMaxDeviation = 5e-5f;
constexpr float kMaxChord = 0.05f;
const float kMaxTurnSine = samebits::sin(kMaxTurnRadians);
const float kInverseMaxTurnSineSquared = 1.0f / (kMaxTurnSine * kMaxTurnSine);
constexpr float kInverseMaxDeviationSquared = 1.0f / (kMaxDeviation * kMaxDeviation);
constexpr float kInverseMaxChordSquared = 1.0f / (kMaxChord * kMaxChord);
// Step control: a step aims at this fraction of the largest allowed one, and at most grows or
// shrinks by these factors from the step before.
constexpr float kStepSafety = 0.85f;
constexpr float kMaxGrowth = 2.0f;
constexpr float kMinShrink = 0.2f;
// Steps in a segment's parameter: the first one where the curve's speed vanishes, and the shortest.
constexpr float kBlindStep = 0.125f;
constexpr float kMinStep = 1.0f / 4096.0f;
// Polyline segments per bounding box of the closest-point search.
constexpr std::size_t kClusterSegments = 16;
// Samples closer than this to the previous vertex are dropped, so no polyline segment has zero length.
constexpr float kMergeDistance = 1e-6f;
// Speeds (per unit of a segment's parameter) below this count as a standstill.
constexpr float kStandstill = 1e-6f;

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
  // An end of an open path has one neighbour: its control lies on the chord towards it, so the end
  // keeps the slope of that chord whatever lies beyond.
  if (!hasPrevious) return {anchor, anchor + toNext * kControlLength};
  if (!hasNext) return {anchor + toPrevious * kControlLength, anchor};
  // The bisecting direction points towards the previous neighbour and away from the next one.
  const Vec3 direction = safeNormalize(safeNormalize(toPrevious) - safeNormalize(toNext));
  return {anchor + direction * glm::length(toPrevious) * kControlLength,
          anchor - direction * glm::length(toNext) * kControlLength};
}

// One segment in power form about its first anchor: origin + t (c1 + t (c2 + t c3)). Working
// relative to the anchor keeps the sampling checks exact far from the world origin.
struct Cubic {
  explicit Cubic(const Segment& s)
      : origin(s[0]),
        end(s[3] - s[0]),
        c1(3.0f * (s[1] - s[0])),
        c2(3.0f * (s[2] - s[0]) - 6.0f * (s[1] - s[0])),
        c3(end + 3.0f * (s[1] - s[2])),
        twiceC2(2.0f * c2),
        thriceC3(3.0f * c3) {}

  Vec3 offset(float t) const { return t >= 1.0f ? end : t * (c1 + t * (c2 + t * c3)); }
  Vec3 velocity(float t) const { return c1 + t * (twiceC2 + t * thriceC3); }
  Vec3 acceleration(float t) const { return twiceC2 + t * (2.0f * thriceC3); }

  Vec3 origin;
  Vec3 end;
  Vec3 c1, c2, c3;
  Vec3 twiceC2, thriceC3;
};

// The curve as a polyline: vertices, the curve's unit tangent at each and the distance to each.
struct Polyline {
  std::vector<Vec3> vertices;
  std::vector<Vec3> tangents;
  std::vector<float> distances;

  // A vertex whose tangent could not be told (the curve stands still there) keeps the one before.
  void add(Vec3 vertex, Vec3 tangent, float chord) {
    vertices.push_back(vertex);
    tangents.push_back(tangent == Vec3(0.0f) ? tangents.back() : tangent);
    distances.push_back(distances.back() + chord);
  }
};

// A place on a segment during sampling: its parameter, its offset from the segment's first anchor
// and the curve's velocity there (per unit of parameter).
struct Sample {
  float t = 0.0f;
  Vec3 at{0.0f};
  Vec3 velocity{0.0f};
};

Sample sampleAt(const Cubic& curve, float t) { return {t, curve.offset(t), curve.velocity(t)}; }

// The unit direction of travel at a sample: along the velocity, or where it vanishes (a control on
// its anchor) along the acceleration, which the curve follows away from that end.
Vec3 headingAt(const Cubic& curve, const Sample& sample) {
  if (glm::dot(sample.velocity, sample.velocity) > kStandstill * kStandstill)
    return glm::normalize(sample.velocity);
  const Vec3 acceleration = curve.acceleration(sample.t);
  return safeNormalize(sample.t < 0.5f ? acceleration : -acceleration);
}

// How far the chord from `from` to `to` is from what is allowed, as the fourth power of a share of
// the limits (above 1: too far): its turn, its midpoint's distance from the curve's midpoint and its
// length, each raised so that all grow with the fourth power of the step, which is what the step
// control relies on. Squares throughout keep square roots off the sampling loop.
float chordError(const Cubic& curve, const Sample& from, const Sample& to) {
  // On a cubic the midpoint strays from the chord's by exactly step^2 / 8 times the acceleration there.
  const float step = to.t - from.t;
  const Vec3 stray = (0.125f * step * step) * curve.acceleration(0.5f * (from.t + to.t));
  const Vec3 chord = to.at - from.at;
  const float chordShare = glm::dot(chord, chord) * kInverseMaxChordSquared;
  float error = std::max(glm::dot(stray, stray) * kInverseMaxDeviationSquared, chordShare * chordShare);
  const float speeds = glm::dot(from.velocity, from.velocity) * glm::dot(to.velocity, to.velocity);
  // Where the curve stands still at either end there is no direction to compare.
  if (speeds > kStandstill * kStandstill * kStandstill * kStandstill) {
    if (glm::dot(from.velocity, to.velocity) <= 0.0f) return std::numeric_limits<float>::infinity();
    const Vec3 sine = glm::cross(from.velocity, to.velocity);
    const float turnShare = glm::dot(sine, sine) * kInverseMaxTurnSineSquared / speeds;
    error = std::max(error, turnShare * turnShare);
  }
  return error;
}

// 1 / error^(1/4) up to 8 percent too high, from the float's bits, which read as an integer are
// close to a scaled and shifted logarithm of it. That is all the step control needs, and it keeps
// square roots out of the sampling loop's chain of dependent operations.
float roughInverseFourthRoot(float error) {
  constexpr std::uint32_t kOne = 0x3F800000u;  // the bits of 1.0f
  return bitCast<float>(kOne + kOne / 4u - bitCast<std::uint32_t>(error) / 4u);
}

// The step after one with this error: the one that should bring the next error to about
// kStepSafety^4.
float rescaledStep(float step, float error) {
  const float scale = error > 0.0f ? kStepSafety * roughInverseFourthRoot(error) : kMaxGrowth;
  return step * std::clamp(scale, kMinShrink, kMaxGrowth);
}

// Appends the segment's samples after its first anchor, which is the polyline's last vertex; its
// last anchor is added exactly as given. `arcStep` is the chord length to try first, and on return
// the last one that fitted.
void appendSegment(const Segment& segment, Polyline& line, float& arcStep) {
  const Cubic curve(segment);
  Sample here = sampleAt(curve, 0.0f);
  // A path that starts on repeated anchors takes its first tangent from the first real segment.
  if (line.tangents.back() == Vec3(0.0f)) line.tangents.back() = headingAt(curve, here);
  Vec3 lastVertex = line.vertices.back() - curve.origin;
  const float speed = glm::length(here.velocity);
  float step = speed > kStandstill ? arcStep / speed : kBlindStep;
  while (here.t < 1.0f) {
    const float remaining = 1.0f - here.t;
    // Where the rest of the segment is less than two steps it is split in two halves.
    step = std::max(step, kMinStep);
    step = step >= remaining ? remaining : std::min(step, 0.5f * remaining);
    Sample next = sampleAt(curve, step >= remaining ? 1.0f : here.t + step);
    float error = chordError(curve, here, next);
    while (error > 1.0f && step > kMinStep) {
      step = std::max(rescaledStep(step, error), kMinStep);
      next = sampleAt(curve, here.t + step);
      error = chordError(curve, here, next);
    }
    const float chord = glm::distance(lastVertex, next.at);
    if (chord >= kMergeDistance) {
      line.add(next.t >= 1.0f ? segment[3] : curve.origin + next.at, headingAt(curve, next), chord);
      lastVertex = next.at;
      arcStep = chord;
    }
    here = next;
    step = rescaledStep(step, error);
  }
}

Polyline sampleCurve(const std::vector<Vec3>& anchors, bool closed) {
  const std::size_t count = anchors.size();
  const std::size_t segmentCount = closed ? count : count - 1;
  Polyline line;
  // The game's track pieces need about twenty vertices per segment.
  const std::size_t expected = 24 * segmentCount + 1;
  line.vertices.reserve(expected);
  line.tangents.reserve(expected);
  line.distances.reserve(expected);
  line.vertices.push_back(anchors[0]);
  line.tangents.push_back(Vec3(0.0f));
  line.distances.push_back(0.0f);
  Controls current = autoControls(anchors, 0, closed);
  float arcStep = kMaxChord;
  for (std::size_t i = 0; i < segmentCount; ++i) {
    const std::size_t next = (i + 1) % count;
    const Controls following = autoControls(anchors, next, closed);
    appendSegment({anchors[i], current.out, following.in, anchors[next]}, line, arcStep);
    current = following;
  }
  return line;
}

// The rotation whose +z points along `forward` and whose +y leans as far towards world up as it can,
// as lookRotation gives it, built from half angles: a yaw about world up, then a pitch about the
// local x axis.
Quat uprightAlong(Vec3 forward) {
  const float flatSquared = forward.x * forward.x + forward.z * forward.z;
  const float lengthSquared = flatSquared + forward.y * forward.y;
  if (!(flatSquared > 1e-12f * lengthSquared)) return lookRotation(forward, kWorldUp);
  // cos and sin of an angle to the cos and sin of its half, without cancellation on either side.
  const auto half = [](float cosine, float sine) {
    if (cosine >= 0.0f) {
      const float c = std::sqrt(0.5f * (1.0f + cosine));
      return Vec2(c, sine / (2.0f * c));
    }
    const float s = std::copysign(std::sqrt(0.5f * (1.0f - cosine)), sine);
    return Vec2(sine / (2.0f * s), s);
  };
  const float flat = std::sqrt(flatSquared);
  const float length = std::sqrt(lengthSquared);
  const Vec2 yaw = half(forward.z / flat, forward.x / flat);
  // A positive pitch turns the forward axis downwards.
  const Vec2 pitch = half(flat / length, -forward.y / length);
  return Quat(yaw.x, 0.0f, yaw.y, 0.0f) * Quat(pitch.x, pitch.y, 0.0f, 0.0f);
}

}  // namespace

TrackPath::TrackPath(const std::vector<Vec3>& anchors, bool closed, PathSpace space) {
  if (anchors.empty()) return;
  std::vector<Vec3> flat = anchors;
  if (space == PathSpace::XZ) {
    for (Vec3& anchor : flat) anchor.y = 0.0f;
  }
  if (flat.size() < 2) {
    vertices_.push_back(flat[0]);
    return;
  }
  Polyline line = sampleCurve(flat, closed);
  vertices_ = std::move(line.vertices);
  tangents_ = std::move(line.tangents);
  distances_ = std::move(line.distances);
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
  lean_ = samebits::angleAxis(glm::radians(degrees), Vec3(0.0f, 0.0f, 1.0f));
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
  // The segment before the first vertex whose distance exceeds `distance`, the last segment when
  // none does: the segment that starts at or before it (or is the first) and ends after it (or is
  // the last). Half the queries ask where the one before was, or one segment on (a point and a
  // rotation at one distance, a train a step further); the rest halve the table.
  const std::size_t last = distances_.size() - 2;
  const auto holds = [&](std::size_t s) {
    return (s == 0 || distances_[s] <= distance) && (s == last || distance < distances_[s + 1]);
  };
  std::size_t segment = std::min(lastSegment_, last);
  if (!holds(segment)) {
    segment = segment < last && holds(segment + 1) ? segment + 1 : firstAbove(distance) - 1;
  }
  lastSegment_ = segment;
  return {segment, inverseLerp(distances_[segment], distances_[segment + 1], distance)};
}

// What std::upper_bound over the vertices after the first and before the last answers, without a
// branch whose way depends on the data: the halving picks its half by a conditional move, so a
// search costs no mispredicted jumps.
std::size_t TrackPath::firstAbove(float distance) const {
  const float* base = distances_.data() + 1;
  std::size_t count = distances_.size() - 2;
  while (count > 1) {
    const std::size_t half = count / 2;
    base = distance < base[half] ? base : base + half;
    count -= half;
  }
  if (count == 1 && !(distance < *base)) ++base;
  return static_cast<std::size_t>(base - distances_.data());
}

// Boxes around runs of kClusterSegments polyline segments (each run shares its end vertex with the
// next), slightly enlarged so rounding never hides a segment from the search.
std::vector<TrackPath::Cluster> TrackPath::boundingClusters(const std::vector<Vec3>& vertices) {
  std::vector<Cluster> clusters;
  clusters.reserve(vertices.size() / kClusterSegments + 1);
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
  // Search a cluster nearest to the point first; the distance found there rules out every cluster
  // whose box lies farther away. Queries mostly follow a train along the path, so the cluster of
  // the answer before is tried first: when the point lies in its box, no cluster is nearer, and
  // the scan for the nearest one is left out. Whichever nearest cluster goes first, every segment
  // as near as the answer is searched, and equal distances go to the earlier segment, as in a
  // plain scan: the answer is the same.
  const auto gap = [&](const Cluster& c) {  // squared; no segment of the cluster is nearer
    const Vec3 outside = glm::max(glm::max(c.low - point, point - c.high), Vec3(0.0f));
    return glm::dot(outside, outside);
  };
  std::size_t first = lastCluster_;
  if (first >= clusters_.size() || gap(clusters_[first]) > 0.0f) {
    first = 0;
    float nearest = gap(clusters_[0]);
    for (std::size_t k = 1; k < clusters_.size(); ++k) {
      const float g = gap(clusters_[k]);
      if (g < nearest) {
        nearest = g;
        first = k;
      }
    }
  }
  Candidate best;
  searchCluster(clusters_[first], point, best);
  for (std::size_t k = 0; k < clusters_.size(); ++k) {
    if (k != first && gap(clusters_[k]) <= best.squared) searchCluster(clusters_[k], point, best);
  }
  lastCluster_ = std::min(best.place.segment / kClusterSegments, clusters_.size() - 1);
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
  const Vec3 before = tangents_[place.segment];
  const Vec3 after = tangents_[place.segment + 1];
  Vec3 tangent = glm::mix(before, after, place.fraction);
  // Opposite tangents (a turn back on a repeated anchor) blend to nothing: take the nearer one.
  if (glm::dot(tangent, tangent) < 1e-12f) tangent = place.fraction < 0.5f ? before : after;
  return glm::normalize(uprightAlong(tangent) * lean_);
}

float TrackPath::distanceAt(Place place) const {
  // A vertex reports its own distance exactly: the last one the length, so that the end point's
  // closest time is exactly 1 (a train arrives when it reaches 1).
  if (place.fraction >= 1.0f) return distances_[place.segment + 1];
  return distances_[place.segment] +
         (distances_[place.segment + 1] - distances_[place.segment]) * place.fraction;
}

}  // namespace rc
