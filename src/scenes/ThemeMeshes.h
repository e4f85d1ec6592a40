#pragma once
// ThemeMeshes: the parts of a theme's world that are not trains or scenery props — the ground of a
// tile (the patchy band under the track, the hills beyond the scenery, small tufts), the pond water,
// the far backdrop under "BG" and the base of the showcase diorama.
//
//   tile.mesh = groundTileMesh(recipe, tileCentreX, length);   // hills follow world x: tiles meet
//   water.mesh = waterMesh(recipe, length);
//   bg.mesh = backdropMesh(recipe);
//
// Ground layout across the track (z): the band |z| < kBandHalfWidth is flat and patchy; from there
// to kFlatHalfWidth lie the two terrain grids (meshGenerator) where ponds may sink; beyond rise the
// hills. The tile is `length` long along x, centred on its origin.

#include <memory>

#include "platform/render/Mesh.h"
#include "scenes/ThemeRecipe.h"

namespace rc {

/// Half-width of the flat band under the track, and of the flat ground with the ponds.
inline constexpr float kBandHalfWidth = 1.4f;
inline constexpr float kFlatHalfWidth = 5.4f;
/// Height of the ponds' surface, and of the water plants' feet: in a pond they float, on dry
/// ground the ground hides them.
inline constexpr float kWaterLevel = -0.05f;
inline constexpr float kWaterPlantY = -0.1f;

/// The band and the hills of the tile centred at world x `centreX`.
std::shared_ptr<Mesh> groundTileMesh(const ThemeRecipe& recipe, float centreX, float length);
/// Height of the hills at world (x, z); 0 within kFlatHalfWidth.
float hillHeight(float x, float z);
/// The ponds' surface under both terrain grids of a tile `length` long (seen only in hollows).
std::shared_ptr<Mesh> waterMesh(const ThemeRecipe& recipe, float length);
/// The far scenery of the theme's Backdrop kind: about 24 units wide (z) and 8 deep (x from 0).
std::shared_ptr<Mesh> backdropMesh(const ThemeRecipe& recipe);
/// The showcase's plinth with a short straight track along x (rails and sleepers on it).
std::shared_ptr<Mesh> showcaseBaseMesh(const ThemeRecipe& recipe);

}  // namespace rc
