#pragma once
// TrackZone: the trigger zone a rail segment carries over its stretch of line (tag
// "railCollider"), which removes the scenery standing on the line (destroyMeOnPath). It is on
// the track zones' layer, which the train's never meets; a run that draws nothing has no scenery
// to clear and gets no zone.
//
//   addTrackZone(segmentRoot);   // in a rail segment's template

namespace rc {

class GameObject;

/// Adds the zone "railZone" under `segment`, from the segment's origin forward along its z.
void addTrackZone(GameObject& segment);

}  // namespace rc
