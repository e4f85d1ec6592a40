#include "game/scenery/pathDrawOnStart.h"

#include <algorithm>
#include <vector>

#include "game/scenery/MeshMerge.h"
#include "game/scenery/meshCombine.h"
#include "game/track/TrackPathHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace rc {

void pathDrawOnStart::Generate() {
  if (!trackPath.isValid() || !segmentTemplate.isValid() || !holder.isValid()) return;
  // A drawing still under way would go on laying segments of the old path beside the new ones,
  // and a pending merge would take in half of the new drawing and destroy the rest.
  stopAllRoutines();
  drawing_ = false;
  if (meshCombine* merge = holder2.get()) {
    merge->cancelMerge();
  } else {
    clearMergedMesh(*holder.get());
  }
  DestroyObjects();
  startRoutine(Vykresli());
}

void pathDrawOnStart::DestroyObjects() {
  GameObject* parent = holder.get();
  if (!parent) return;
  // Inside a frame (a routine, a new piece) the engine frees them at the frame's end: they are
  // gone for every query at once, and the walk over the scene keeps its objects.
  const bool inFrame = parent->world().inFrame();
  std::vector<GameObject*> segments;
  for (const auto& child : parent->children()) segments.push_back(child.get());
  for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
    if (inFrame) {
      destroy(**it);
    } else {
      destroyImmediate(**it);
    }
  }
}

void pathDrawOnStart::placeSegment(const TrackPathHolder& path, float distance) {
  instantiate(segmentTemplate, path.pointAtDistance(distance, EndOfPath::Loop),
              path.rotationAtDistance(distance, EndOfPath::Loop), holder.get());
}

Routine pathDrawOnStart::Vykresli() {
  drawing_ = true;
  spacing = std::max(minSpacing, spacing);
  float d = 0;
  // The path is asked for again each frame: the smooth power-up may have rebuilt it meanwhile.
  for (const TrackPathHolder* path = trackPath.get(); path && holder.isValid() && d < path->length();
       path = trackPath.get()) {
    placeSegment(*path, d);
    d += spacing;
    if (d < path->length()) placeSegment(*path, d);
    d += spacing;
    co_await NextFrame{};
  }
  drawing_ = false;
  if (meshCombine* merge = holder2.get()) {
    log::info("pozice koleji: {}", transform().position().x);
    merge->Ted();
  }
}

}  // namespace rc
