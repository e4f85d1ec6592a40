#pragma once
// The trains of the themes: a locomotive of one of six builds (steam, tank, diesel, electric,
// streamliner, hover pod) with its chimney, nose, bell and lit strips, two kinds of wagon with the
// theme's cargo, and a sleeper on its bed of ballast, all in a theme's palette.
//
//   const ThemeRecipe& r = themeRecipes()[5];
//   look.addComponent<MeshRenderer>().mesh = locoMesh(r.colours, r.loco);
//   wagon.mesh = wagonMesh(r.colours, r.colours.wagonBody, false, r.cargo, r.loco.body == LocoBody::Hover);
//
// Sizes are in world units in the model's own axes: x across the track, y up, z along it
// (forward). The rails are 0.16 apart with their tops 0.04 above the path; every train is about
// 0.19 wide and sits on them (a hover train floats just above).

#include <memory>

#include "platform/render/Mesh.h"
#include "scenes/ThemeRecipe.h"

namespace rc {

/// The locomotive, about 0.19 wide, up to 0.3 high and 0.36 long.
std::shared_ptr<Mesh> locoMesh(const Theme& theme, const LocoShape& shape);
/// A wagon 0.3 long in `body`: an open wagon with `cargo` (`covered` false) or a covered van;
/// `hover` trades the wheels for a glowing pad.
std::shared_ptr<Mesh> wagonMesh(const Theme& theme, Vec4 body, bool covered, Cargo cargo, bool hover);
/// One sleeper across the track on its 0.1-long stretch of ballast (the sleepers' spacing).
std::shared_ptr<Mesh> sleeperMesh(const Theme& theme, SleeperStyle style);

}  // namespace rc
