/*
 * Answers path questions in world space: results are carried out of the holder's local space, and
 * world points asked about are carried into it first.
 */
#include "game/track/TrackPathHolder.h"

#include "platform/core/GameObject.h"

namespace rc {

Vec3 TrackPathHolder::pointAtDistance(float distance, EndOfPath end) const {
  return transform().transformPoint(path_.pointAtDistance(distance, end));
}

Quat TrackPathHolder::rotationAtDistance(float distance, EndOfPath end) const {
  // The holder's rotation stands on the left, so the path's local rotation applies first and the
  // holder then turns the result.
  return transform().rotation() * path_.rotationAtDistance(distance, end);
}

Vec3 TrackPathHolder::pointAtTime(float time, EndOfPath end) const {
  return transform().transformPoint(path_.pointAtTime(time, end));
}

Quat TrackPathHolder::rotationAtTime(float time, EndOfPath end) const {
  return transform().rotation() * path_.rotationAtTime(time, end);
}

float TrackPathHolder::closestDistanceAlongPath(Vec3 point) const {
  return path_.closestDistanceAlongPath(transform().inverseTransformPoint(point));
}

float TrackPathHolder::closestTimeOnPath(Vec3 point) const {
  return path_.closestTimeOnPath(transform().inverseTransformPoint(point));
}

}  // namespace rc
