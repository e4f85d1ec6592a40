#pragma once
// ThemeSkins: turns a theme recipe into the WorldSkin the game wears — templates for the
// locomotive, the wagons, the rails, the sleepers, the ground piece with its terrain and scenery
// spawner, the backdrop and the showcase diorama, and the scenery rules with their models. The
// meshes of a theme are built the first time one of its templates is copied, and shared by every
// copy after.
//
//   WorldSkin skin = themeSkin(themeRecipes()[1]);
//   instantiate(skin.train, at, rotation, &engine);

#include "scenes/ThemeRecipe.h"
#include "skins/WorldSkin.h"

namespace rc {

/// The WorldSkin of `recipe`; the recipe must outlive every copy of its templates (the table does).
WorldSkin themeSkin(const ThemeRecipe& recipe);

}  // namespace rc
