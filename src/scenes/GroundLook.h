#pragma once
// GroundLook: builds the look of one ground tile where it was laid — its grass on the child
// "look" and its scenery on the child "scenery" — from the tile's own x, so the hills run on across
// tiles and the same spot always gets the same trees and rocks. The game's random stream is left
// alone.
//
//   GameObject& tile = ...;                  // with children "look" and "scenery", each a MeshRenderer
//   tile.addComponent<GroundLook>().length = PathsManager::kGroundTileLength;

#include "platform/core/Component.h"

namespace rc {

class GroundLook : public Component {
 public:
  /// Length of the tile along x, centred on the object.
  float length = 5.0f;

 protected:
  void awake() override;
};

}  // namespace rc
