#pragma once
// The models every theme shares, built in code from a theme's palette: a coin, the barricade, a
// crash plank and a cloud. Each is one flat-shaded mesh with its colours in the vertices, so it
// draws with one plain white material in one draw (shared copies are instanced). The themes' own
// models are in LocoMeshes, PropMeshes and ThemeMeshes.
//
//   const Theme& theme = defaultTheme();
//   look.addComponent<MeshRenderer>().mesh = coinMesh(theme);
//
// Sizes are in world units in the model's own axes: x across the track, y up, z along it (forward).

#include <memory>

#include "platform/render/Mesh.h"
#include "scenes/Theme.h"

namespace rc {

/// A coin 0.1 across standing on its edge, faces towards ±z, with a raised middle.
std::shared_ptr<Mesh> coinMesh(const Theme& theme);
/// The barricade: two posts with lamps and two red and white striped boards across the track,
/// 0.32 wide and 0.17 high, its boards facing the oncoming train (−z).
std::shared_ptr<Mesh> barricadeMesh(const Theme& theme);
/// One plank of the broken barricade: a white block 0.04 on a side, tinted by its material.
std::shared_ptr<Mesh> debrisMesh();
/// A puffy cloud of lumps, about 1 unit across.
std::shared_ptr<Mesh> cloudMesh(const Theme& theme);

}  // namespace rc
