#pragma once
// The catalogue of world themes that the skin catalogue (SkinHandler) of every scene is given:
// the ground-only skin 0 and the themes 1 to N, built from the readable table of theme recipes
// (ThemeTable.cpp) with the game's procedural meshes.
//
//   addSkinCatalogue(world);   // in a scene's build, or in a running world
//
// The themes' meshes are made once, the first time a copy of one of their templates is built.

#include <vector>

#include "skins/WorldSkin.h"

namespace rc {

class World;

/// Every theme, in catalogue order: skin 0 first, then the themes by id.
std::vector<WorldSkin> worldSkinCatalogue();

/// Creates the persistent catalogue "SkinHandler" with worldSkinCatalogue() (a copy in a later scene
/// removes itself). The catalogue is in place before the handler wakes and checks it, in a running
/// world as much as in a scene's build.
void addSkinCatalogue(World& world);

}  // namespace rc
