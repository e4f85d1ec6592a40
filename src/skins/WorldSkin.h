#pragma once
// WorldSkin: one world theme — the locomotive and its wagons, the rails, the sleepers, the ground
// piece with its scenery rules, the backdrop, the sky and the light — and the showcase diorama the
// collection and lootbox screens show. Themes are data: the game's catalogue (SkinHandler::skins)
// lists them, and the world pieces of a scene build the active one's parts in place (setSkin,
// SetSkinLight), so a change of theme shows at the next load of the game scene.
//
//   const WorldSkin* skin = SkinHandler::activeSkin();
//   if (skin) instantiate(skin->train, pos, rot, &engine);    // what setSkin "train" does
//   std::string label = skin->name + " — " + skin->tagline;    // collection / lootbox / ad cards
//
// `rarity` is 0 Common, 1 Rare, 2 Epic, 3 Legendary. The skin with `id` 0 only supplies the ground
// of "visual" pieces; the starter theme every new player owns has `id` 1.

#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/math/Math.h"
#include "skins/EnvironmentObject.h"

namespace rc {

/// The warm white (255, 244, 214) of the default light.
inline constexpr Vec4 kDefaultLightColour{1.0f, 0.9568627f, 0.8392157f, 1.0f};

/// The sky and sun of a theme, which the game scene's camera and light take (setSkinSky,
/// SetSkinLight) besides the light's colour.
struct SkinSky {
  /// Background colour; the fog fades to it.
  Vec4 colour{0.56f, 0.81f, 0.96f, 1.0f};
  /// Distances from the camera where the fog starts and where it hides everything.
  float fogStart = 7.0f;
  float fogEnd = 17.0f;
  /// The light every face gets, in shadow or not.
  Vec3 ambient{0.46f, 0.5f, 0.6f};
  /// The sun's turn as Euler angles in degrees (it shines along its forward axis).
  Vec3 sunEuler{52.0f, 35.0f, 0.0f};
  /// How dark the shadows are, 0..1.
  float shadowStrength = 0.65f;
  /// Colour of the drifting clouds.
  Vec4 cloud{1.0f, 1.0f, 1.0f, 1.0f};
};

struct WorldSkin {
  /// Skin number; 1 is the starter theme, 0 supplies only the ground of "visual" pieces.
  int id = 0;
  /// Display name (collection screen, lootbox, ad cards).
  std::string name{};
  /// The locomotive model, built under the engine (setSkin "train").
  Template train{};
  /// One ground piece with its terrain and its scenery spawner (setSkin "ground").
  Template ground{};
  /// One rail segment and one sleeper, laid along every track piece (Czech: koleje = rails,
  /// prazce = sleepers).
  Template koleje{};
  Template prazce{};
  /// The backdrop under the scene object "BG"; may be empty.
  Template background{};
  /// The scenery spawn rules, read by the ground's EnvironmentSpawner.
  std::vector<EnvironmentObject> objects{};
  /// The theme's light is animated; it also quickens the coins and the clouds.
  bool lightAnimator = false;
  /// The scene light may take one of `lightSkins` instead of `defaultLight` (about half the loads).
  bool hasLightSkin = false;
  /// Alternative light colours (RGBA); at least one entry when `hasLightSkin` is set.
  std::vector<Vec4> lightSkins;
  /// The theme's light colour.
  Vec4 defaultLight = kDefaultLightColour;
  /// 0 Common, 1 Rare, 2 Epic, 3 Legendary.
  int rarity = 0;
  /// The showcase: a small diorama of the theme with its train, about 1.6 units across, centred
  /// on its origin and standing on y = 0.
  Template shopPrefab{};
  /// A theme with a showcase is one to collect; skin 0, which only lends its ground, has none.
  bool hasShowcase() const { return shopPrefab.isValid(); }

  /// One line that sells the theme, under its name on the cards that show it.
  std::string tagline{};
  /// The two wagons' models (setSkin "vagon" and "vagon2").
  Template vagon{};
  Template vagon2{};
  /// The sky and the sun.
  SkinSky sky{};
};

}  // namespace rc
