#pragma once
// The game scene fixture with a small catalogue of themes of our choosing, for the lootbox and
// collection screens: each test says which themes exist, their rarities and which are owned.

#include <initializer_list>
#include <vector>

#include "GameSceneFixture.h"
#include "skins/SkinHandler.h"

namespace rc::test {

struct ThemeRow {
  int id;
  int rarity;
  bool showcase = true;  // false: a ground-only skin, like skin 0
};

class SkinScreensTest : public GameSceneTest {
 protected:
  /// Replaces the persistent catalogue: one theme per row, in that order, each showcase (unless the
  /// row has none) an empty object named "showcase <id>".
  void useCatalogue(std::initializer_list<ThemeRow> rows) {
    std::vector<WorldSkin> skins;
    for (const ThemeRow& row : rows) {
      WorldSkin skin;
      skin.id = row.id;
      skin.rarity = row.rarity;
      skin.name = "Theme " + std::to_string(row.id);
      skin.defaultLight = {0.1f * static_cast<float>(row.id), 0.5f, 0.25f, 1.0f};
      if (row.showcase) skin.shopPrefab = {"showcase " + std::to_string(row.id), [](GameObject&) {}};
      skins.push_back(skin);
    }
    SkinHandler::inst()->skins = std::move(skins);
  }
  /// The owned list, in acquisition order (a new player's starter theme included when listed).
  void own(std::initializer_list<int> ids) {
    progress().boughtSkins = {};
    for (int id : ids) progress().boughtSkins.add(BoughtSkins{id});
  }
};

}  // namespace rc::test
