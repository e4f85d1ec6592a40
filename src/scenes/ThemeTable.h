#pragma once
// The table of world themes: one ThemeRecipe per theme, the ground-only skin 0 first, then the
// themes by id. See ThemeTable.cpp for the table itself and how to add a theme.

#include <vector>

#include "scenes/ThemeRecipe.h"

namespace rc {

/// Every theme recipe, in catalogue order.
const std::vector<ThemeRecipe>& themeRecipes();

}  // namespace rc
