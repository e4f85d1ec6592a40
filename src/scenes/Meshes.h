#pragma once
// The game's low-poly models, built in code from a theme's palette: the engine and its wagons, a
// sleeper with its bed of ballast, a coin, the barricade, a crash plank, a ground tile with its
// scenery and a cloud. Every model is one flat-shaded mesh with its colours in the vertices, so it
// draws with one plain white material in one draw (shared copies are instanced).
//
//   const Theme& theme = defaultTheme();
//   look.addComponent<MeshRenderer>().mesh = engineMesh(theme);
//   tile.mesh = groundMesh(theme, tileCentreX, PathsManager::kGroundTileLength);
//
// Sizes are in world units in the model's own axes: x across the track, y up, z along it (forward).
// The track's rails are 0.16 apart with their tops 0.04 above the path.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/render/Mesh.h"
#include "scenes/Theme.h"

namespace rc {

/// The engine: frame, wheels with side rods, boiler with brass bands, smokebox, chimney, dome,
/// cab with windows and roof, buffer beam and cowcatcher; about 0.18 wide, 0.24 high, 0.36 long.
std::shared_ptr<Mesh> engineMesh(const Theme& theme);
/// A wagon 0.3 long: an open wagon heaped with gold (`covered` false) or a covered van, in `body`.
std::shared_ptr<Mesh> wagonMesh(const Theme& theme, Vec4 body, bool covered);
/// One sleeper across the track on its 0.1-long stretch of ballast (the sleepers' spacing).
std::shared_ptr<Mesh> sleeperMesh(const Theme& theme);
/// A coin 0.1 across standing on its edge, faces towards ±z, with a raised middle.
std::shared_ptr<Mesh> coinMesh(const Theme& theme);
/// The barricade: two posts with lamps and two red and white striped boards across the track,
/// 0.32 wide and 0.17 high, its boards facing the oncoming train (−z).
std::shared_ptr<Mesh> barricadeMesh(const Theme& theme);
/// One plank of the broken barricade: a white block 0.04 on a side, tinted by its material.
std::shared_ptr<Mesh> debrisMesh();

/// The grass of a ground tile centred at world x `centreX`, `length` long along x and 12 wide:
/// flat along the track's band, rising into soft hills away from it, with colour patches. The
/// heights follow world x, so neighbouring tiles meet without a step.
std::shared_ptr<Mesh> groundMesh(const Theme& theme, float centreX, float length);
/// The scenery of the same tile: grass tufts, flowers, rocks and pine trees, clear of the track's
/// band; the same tile position always gives the same scenery.
std::shared_ptr<Mesh> groundPropsMesh(const Theme& theme, float centreX, float length);
/// Height of the ground at world (x, z): 0 along the track's band, hills away from it.
float groundHeight(float x, float z);

/// The small scenery beside one track piece — tufts, flowers, rocks, bushes, a few small pines —
/// along the piece's line `line` (world points a short step apart), never nearer the line than the
/// sleepers reach. Built in world space, then moved by `toLocal` into the piece's space; `seed`
/// picks the layout (the same seed, the same scenery).
std::shared_ptr<Mesh> trackSideMesh(const Theme& theme, std::span<const Vec3> line, const Mat4& toLocal,
                                    std::uint32_t seed);

/// The far hills that close the view: a band of rounded hills about 24 units wide (along z) and
/// 6 deep (along x from 0), up to about 2.6 high, in the greens of the trees.
std::shared_ptr<Mesh> backdropMesh(const Theme& theme);
/// A puffy cloud of lumps, about 1 unit across.
std::shared_ptr<Mesh> cloudMesh(const Theme& theme);

}  // namespace rc
