#pragma once
// TrackScenery: the small scenery along one track piece — tufts, flowers, rocks, bushes — built
// once the piece's engine path exists, into the MeshRenderer of its object. It follows the piece's
// own curves, so nothing stands on the line, and lives and goes with the piece.
//
//   GameObject& scenery = pieceRoot.addChild("scenery");
//   showMesh(scenery, nullptr, true);
//   scenery.addComponent<TrackScenery>().path = enginePath;   // the piece's "Path" holder

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class TrackPathHolder;

class TrackScenery : public Component {
 public:
  /// The piece's engine path, read once before the first frame.
  Handle<TrackPathHolder> path;

 protected:
  void start() override;
};

}  // namespace rc
