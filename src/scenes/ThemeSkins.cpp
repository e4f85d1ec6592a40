#include "scenes/ThemeSkins.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "scenes/GameLooks.h"
#include "scenes/Meshes.h"

namespace rc {
namespace {

// The meshes of one theme, made on first use.
class ThemeModels {
 public:
  explicit ThemeModels(const ThemeRecipe& recipe) : recipe_(recipe) {}

  const GameLooks& looks() {
    if (!looks_) looks_ = std::make_unique<GameLooks>(recipe_.colours);
    return *looks_;
  }

 private:
  const ThemeRecipe& recipe_;
  std::unique_ptr<GameLooks> looks_;
};

Template modelTemplate(std::string name, std::shared_ptr<ThemeModels> models,
                       std::shared_ptr<Mesh> (*pick)(const GameLooks&)) {
  return {std::move(name), [models, pick](GameObject& root) { showMesh(root, pick(models->looks())); }};
}

}  // namespace

WorldSkin themeSkin(const ThemeRecipe& recipe) {
  auto models = std::make_shared<ThemeModels>(recipe);
  WorldSkin skin;
  skin.id = recipe.id;
  skin.name = recipe.name;
  skin.tagline = recipe.tagline;
  skin.rarity = recipe.rarity;
  skin.defaultLight = recipe.light;
  skin.lightSkins = recipe.lightSkins;
  skin.hasLightSkin = !recipe.lightSkins.empty();
  skin.lightAnimator = recipe.lightAnimator;
  const Theme& t = recipe.colours;
  skin.sky = {.colour = t.sky, .fogStart = t.fogStart, .fogEnd = t.fogEnd, .ambient = t.ambient,
              .sunEuler = t.sunEuler, .shadowStrength = t.shadowStrength, .cloud = t.cloud};
  skin.train = modelTemplate("train", models, [](const GameLooks& l) { return l.engine; });
  skin.vagon = modelTemplate("vagon", models, [](const GameLooks& l) { return l.wagon; });
  skin.vagon2 = modelTemplate("vagon2", models, [](const GameLooks& l) { return l.wagon2; });
  skin.prazce = modelTemplate("prazec", models, [](const GameLooks& l) { return l.sleeper; });
  skin.koleje = modelTemplate("kolej", models, [](const GameLooks& l) { return l.sleeper; });
  skin.ground = modelTemplate("ground", models, [](const GameLooks& l) { return l.backdrop; });
  skin.background = modelTemplate("background", models, [](const GameLooks& l) { return l.backdrop; });
  skin.shopPrefab = modelTemplate("showcase", models, [](const GameLooks& l) { return l.engine; });
  return skin;
}

}  // namespace rc
