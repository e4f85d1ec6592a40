#pragma once
// GroundLook: builds the look of one theme ground where it was laid — the patchy band under the
// track, the hills beyond the scenery and the tufts — into the MeshRenderer of its object, from the
// tile's own x, so the hills run on across tiles. The game's random stream is left alone.
//
//   GameObject& look = ground.addChild("look");
//   showMesh(look, nullptr, false);
//   auto& hills = look.addComponent<GroundLook>();
//   hills.recipe = &recipe;
//   hills.length = PathsManager::kGroundTileLength;

#include "platform/core/Component.h"

namespace rc {

struct ThemeRecipe;

class GroundLook : public Component {
 public:
  /// The theme; it must outlive the component (the theme table does).
  const ThemeRecipe* recipe = nullptr;
  /// Length of the tile along x, centred on the object.
  float length = 5.0f;

 protected:
  void awake() override;
};

}  // namespace rc
