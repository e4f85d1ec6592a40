#include "scenes/WorldCatalogue.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "scenes/ThemeSkins.h"
#include "scenes/ThemeTable.h"
#include "skins/SkinHandler.h"

namespace rc {

std::vector<WorldSkin> worldSkinCatalogue() {
  // The templates only hold the recipes and a lazily built set of meshes, so one catalogue serves
  // every scene load.
  static const std::vector<WorldSkin> catalogue = [] {
    std::vector<WorldSkin> skins;
    for (const ThemeRecipe& recipe : themeRecipes()) skins.push_back(themeSkin(recipe));
    return skins;
  }();
  return catalogue;
}

void addSkinCatalogue(World& world) {
  // A component added to a live, active object wakes at once: the object stays inactive until the
  // catalogue is set.
  GameObject& object = world.createObject("SkinHandler");
  object.setActive(false);
  object.addComponent<SkinHandler>().skins = worldSkinCatalogue();
  object.setActive(true);
}

}  // namespace rc
