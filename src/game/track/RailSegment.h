#pragma once
// RailSegment: the look of one rail copy laid by GenerateRails — both rails of the track as one
// mesh, bent along the piece's path from the copy's own distance to the next copy's, in the copy's
// local space. Consecutive segments share their end cross-sections, so the rails run on without a
// gap or a kink across copies and across the joints between pieces.
//
//   auto& rails = segment.addComponent<RailSegment>();   // in the rail segment's template
//   rails.bend(pathHolder, 0.5f, 0.75f);                 // GenerateRails does this for each copy
//   const Mesh& look = *rails.mesh;                      // what the renderer draws
//
// A MeshRenderer on the segment's object (or on a child at its origin, such as "look") is handed
// the mesh by every bend.
//
// Each rail is a box profile swept along the path (top and both sides; the bottom rests on the
// sleepers and is never seen), with flat-shaded faces whose normals are recomputed from them.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace rc {

class TrackPathHolder;

class RailSegment : public Component {
 public:
  /// Distance between the centre lines of the two rails.
  float gauge = 0.16f;
  /// Width and height of a rail's profile.
  float railWidth = 0.02f;
  float railHeight = 0.025f;
  /// Height of a rail's foot above the path (the top of the sleepers).
  float railBase = 0.015f;
  /// Longest straight run of the bent rail along the path.
  float sampleStep = 0.02f;

  /// Both rails from `from` to `to` along `path`; built by `bend` (empty before), this segment's own.
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

  /// Rebuilds `mesh` along `path` from distance `from` to `to`, in this object's local space, and
  /// hands it to the segment's MeshRenderer when it has one.
  void bend(const TrackPathHolder& path, float from, float to);
};

}  // namespace rc
