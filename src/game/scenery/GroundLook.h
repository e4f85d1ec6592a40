#pragma once
// GroundLook: builds the look of one theme ground where it was laid — the patchy band under the
// track, the hills beyond the scenery and the tufts — into the MeshRenderer of its object, from the
// tile's own x, so the hills run on across tiles. The theme's scene builder hands it the mesh
// builder; the game's random stream is left alone.
//
//   GameObject& look = ground.addChild("look");
//   showMesh(look, nullptr, false);
//   auto& hills = look.addComponent<GroundLook>();
//   hills.build = [&recipe](float x, float length) { return groundTileMesh(recipe, x, length); };
//   hills.length = PathsManager::kGroundTileLength;

#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace rc {

class GroundLook : public Component {
 public:
  /// Builds the mesh of the tile centred at world x, `length` long; what it refers to must
  /// outlive the component (the theme table does).
  std::function<std::shared_ptr<Mesh>(float centreX, float length)> build;
  /// Length of the tile along x, centred on the object.
  float length = 5.0f;

 protected:
  void awake() override;
};

}  // namespace rc
