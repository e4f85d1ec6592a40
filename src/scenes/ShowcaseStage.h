#pragma once
// The stage of the lootbox and collection screens: a camera looking at the viewing spot (the world
// origin) from the front and a little above, the light that themes colour, a round plinth under
// the spot, and a low-poly chest for the lootbox.
//
//   GameObject& light = addShowcaseStage(world);    // the object with the Light
//   showMesh(chest.addChild("look"), chestMesh());

#include <memory>

#include "platform/render/Mesh.h"

namespace rc {

class GameObject;
class World;

/// Height of the plinth's top: a little under the viewing spot, so a theme's showcase, whose base
/// reaches down from y = 0, stands out of it instead of sharing its top face.
inline constexpr float kStageTop = -0.06f;

/// Builds camera, light and plinth; returns the light's object.
GameObject& addShowcaseStage(World& world);
/// A wooden chest with gold bands and a lock, about 0.9 wide, standing on y = 0.
std::shared_ptr<Mesh> chestMesh();

}  // namespace rc
