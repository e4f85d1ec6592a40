#pragma once
// ThemeRecipe: one world theme written as data — its palette, the shape of its locomotive, its
// wagons' cargo, its sleepers, its ground and backdrop, its scenery and its light. ThemeTable.cpp
// holds one recipe per theme; ThemeSkins turns a recipe into the WorldSkin that the game wears,
// with meshes from the game's procedural builders. A new theme is a new recipe.
//
//   ThemeRecipe{.id = 2, .name = "Canyon Run", .rarity = 0,
//               .colours = {...}, .loco = {.body = LocoBody::Steam, .chimney = Chimney::Balloon},
//               .props = {{Prop::Cactus, 1.0f, cactusGreen, flowerPink, {.number = 5}}}};

#include <string>
#include <vector>

#include "scenes/Theme.h"
#include "skins/EnvironmentObject.h"

namespace rc {

/// The locomotive's build: a steam engine with a boiler, a tank engine, a diesel with a long hood,
/// an electric with a pantograph, a streamliner with a wedge nose, or a hover pod without wheels.
enum class LocoBody { Steam, Tank, Diesel, Electric, Streamliner, Hover };
/// What stands on a steam boiler.
enum class Chimney { Straight, Balloon, Tall, None };
/// What the locomotive carries in front, low over the rails.
enum class Nose { Cowcatcher, Plough, Buffers };

struct LocoShape {
  LocoBody body = LocoBody::Steam;
  Chimney chimney = Chimney::Straight;
  Nose nose = Nose::Cowcatcher;
  /// A big brass bell on the boiler (steam) or horns on the roof.
  bool bell = false;
  /// Lit strips along the sides (they glow in the theme's `glow` colour).
  bool glowStrips = false;
  /// Smoke from the chimney (steam and diesel); hover pods leave sparkles in `glow`.
  bool smoke = true;
};

/// The open wagon's load.
enum class Cargo { Gold, Logs, Crates, Snow, Candy, Crystals, Ore };
/// The sleepers under the rails.
enum class SleeperStyle { Wood, Concrete, Glow };
/// The far scenery under "BG".
enum class Backdrop { Hills, Mesas, Forest, Islands, Peaks, Skyline, CandyHills, Volcano, SunGrid, Earthrise };

/// The kinds of scenery a theme may spawn; each is one small low-poly model in two colours.
enum class Prop {
  Pine, RoundTree, Palm, Cactus, Rock, Bush, Flowers, LilyPad, FencePost, Pole, Pumpkin,
  HayBale, Snowman, SnowPine, IceFloe, Lamp, House, Lollipop, CandyCane, Gumdrop, LavaRock, Spike,
  DeadTree, Pylon, Pyramid, Dome, Antenna, Umbrella, Hut, Crystal, Mushroom
};

/// One scenery kind of a theme: the model, its size factor, its two colours and its spawn rule
/// (whose template ThemeSkins fills in).
struct PropRule {
  Prop prop;
  float size = 1.0f;
  Vec4 colour{1.0f};
  Vec4 detail{1.0f};
  EnvironmentObject rule{};
};

/// The ground piece: its colours and how often and how deep its ponds are.
struct GroundRecipe {
  /// The flat ground, the bed under the track, the ponds' surface and the hills beyond the scenery.
  Vec4 surface{1.0f};
  Vec4 bed{1.0f};
  Vec4 water{1.0f};
  Vec4 hills{1.0f};
  /// Chance in percent that a tile gets hollows (meshGenerator `cetnost`), their noise threshold
  /// and depth factor.
  int ponds = 40;
  float pondThreshold = 0.62f;
  float pondDepth = -0.9f;
  /// Small decoration of the flat ground (tufts, pebbles, sparkles) in `Theme::tuft`.
  int tufts = 30;
};

struct ThemeRecipe {
  int id = 0;
  std::string name{};
  std::string tagline{};
  /// 0 Common, 1 Rare, 2 Epic, 3 Legendary.
  int rarity = 0;
  Theme colours{};
  LocoShape loco{};
  Cargo cargo = Cargo::Gold;
  SleeperStyle sleepers = SleeperStyle::Wood;
  GroundRecipe ground{};
  Backdrop backdrop = Backdrop::Hills;
  std::vector<PropRule> props{};
  /// The light: its colour, its alternatives, and whether it pulses.
  Vec4 light{1.0f, 0.9568627f, 0.8392157f, 1.0f};
  std::vector<Vec4> lightSkins{};
  bool lightAnimator = false;
};

}  // namespace rc
