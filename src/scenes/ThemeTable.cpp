// The world themes of Rail Charge, as data. Each entry is one theme: its id (1 is the starter
// theme every new player owns; 0 only lends its ground to "visual" pieces), its name and one line
// that sells it, its rarity (0 Common, 1 Rare, 2 Epic, 3 Legendary — the lootbox's odds), its
// palette, the build of its locomotive, its wagons' cargo, its sleepers, its ground with the
// ponds, its backdrop, its scenery and its light.
//
// Scenery rules (EnvironmentObject): `number` below 1 is a chance, 1 or more a count. Scattered
// objects land within ±2.8 along the track and ±5 across it from the middle of a ground tile and
// then tidy themselves up: anything on the track goes, dry-land objects go from the ponds, and of
// two that overlap the later rule wins. Rows (`nahodnaPozice` false) fill x from `posunX` to
// `sirkaX` every `rozestupyX`, row after row every `rozestupyZ` from `posunZ`, leaving the band
// |z| < `ochranyPasZ` around the track empty. Water plants (`inWater`) sit at water level, a little
// below the ground, so they only show in a pond, and go when they touch the dry band by the track.
//
// To add a theme: append a recipe with the next id; every mesh comes from the builders in
// ThemeMeshes / PropMeshes, so no engine code changes.

#include "scenes/ThemeTable.h"

#include "scenes/Theme.h"
#include "scenes/ThemeMeshes.h"

namespace rc {
namespace {

// Spawn-rule shorthands, so the table reads as a list of what stands where.
EnvironmentObject scattered(float number) { return {.number = number}; }
// Height and flag travel together: positionY sets the plant at the constant kWaterPlantY, and
// inWater puts it under the pond rules instead of the dry-land ones. The height is the same for
// every theme, so a recipe that changes pondDepth does not move its water plants.
EnvironmentObject inWater(float number) { return {.number = number, .positionY = kWaterPlantY, .inWater = true}; }
// Two rows, one on each side of the track at ±`z`, `count` objects in all, `spacing` apart along x.
EnvironmentObject rowsBeside(float count, float z, float spacing, int precedence) {
  // The first row lies at -z and the next one 2z further on, at +z, which gives one row per side.
  // Each x run is 5 units, the length of a ground tile, so callers keep count equal to 2 * 5 /
  // spacing: 0.5 apart takes 20, 1.0 takes 10, 1.25 takes 8. A smaller count would leave a row
  // short. Keep z above the 1.2 of ochranyPasZ, or both rows fall in the empty band. Designated
  // initialisers must follow the field order of EnvironmentObject to compile.
  return {.number = count,
          .nahodnaRotace = false,
          .nahodnaPozice = false,
          .rozestupyX = spacing,
          .rozestupyZ = 2.0f * z,
          .sirkaX = 2.5f,
          .posunX = -2.5f,
          .posunZ = -z,
          .ochranyPasZ = 1.2f,
          .prioInLineGenerator = precedence};
}

// The base of every palette in the table: two recipes use it as it is and the others start from a
// copy. A value changed here therefore reaches each theme that does not override it. The coin,
// barricade, grass, flower, tree and sunColor values are overridden by none, so they are common to
// all themes. Mind the two scales: rgb() takes components from 0 to 255, while sunColor and
// ambient are fractions, so 0.957 in sunColor stands for about 244.
Theme meadowColours() {
  return {.sky = rgb(142, 206, 245), .fogStart = 7.0f, .fogEnd = 17.0f,
          .sunColor = {1.0f, 0.957f, 0.839f}, .sunEuler = {52.0f, 35.0f, 0.0f},
          .ambient = {0.46f, 0.5f, 0.6f}, .shadowStrength = 0.65f,
          .grassLight = rgb(98, 160, 74), .grassDark = rgb(82, 140, 64), .tuft = rgb(82, 158, 62),
          .flower = rgb(255, 236, 140), .rock = rgb(138, 142, 150), .treeCrown = rgb(62, 150, 84),
          .treeTrunk = rgb(128, 86, 56), .rail = rgb(150, 160, 176), .sleeper = rgb(136, 92, 60),
          .trainBody = rgb(226, 64, 56), .trainTrim = rgb(52, 56, 70), .trainBrass = rgb(246, 196, 72),
          .trainWindow = rgb(250, 236, 170), .wagonBody = rgb(60, 140, 222), .wagon2Body = rgb(250, 176, 50),
          .coinFace = rgb(255, 212, 48), .coinRim = rgb(236, 162, 18), .bigCoinTint = rgb(255, 236, 200),
          .barricadeRed = rgb(232, 56, 40), .barricadeWhite = rgb(246, 246, 250),
          .barricadePost = rgb(70, 74, 88), .cloud = rgb(255, 255, 255), .glow = rgb(255, 230, 150)};
}

// A palette that differs from the meadow's where the theme says so.
template <class Change>
Theme colours(Change change) {
  // A fresh copy for each call, so one theme's changes cannot leak into the next.
  Theme t = meadowColours();
  // The callback has to take Theme&. One that takes a Theme by value would still compile, but its
  // edits would be made to a temporary and the theme would keep the meadow's colours.
  change(t);
  return t;
}

// Appends the recipes in id order with no gaps, so a recipe's index equals its id and
// themeRecipes()[1] is the theme with id 1. Inserting or removing an entry in the middle breaks
// that for all entries after it. Fields a recipe leaves out keep the defaults of their struct, so
// a missing field means the default and not necessarily zero or off.
std::vector<ThemeRecipe> buildTable() {
  std::vector<ThemeRecipe> table;

  // This entry has no engine, cargo, backdrop or props of its own, and with an empty props list
  // there is no scenery rule to spawn from. The zeros for ponds and tufts are written out because
  // leaving a field out asks for its default: the meadow below omits tufts and gets the default
  // amount.
  table.push_back({.id = 0, .name = "Plain Field", .tagline = "Just the ground.", .rarity = 0,
                   .colours = meadowColours(),
                   .ground = {.surface = rgb(132, 150, 96), .bed = rgb(120, 112, 92), .water = rgb(80, 140, 190),
                              .hills = rgb(110, 140, 90), .ponds = 0, .tufts = 0}});

  // The order of props decides who survives an overlap. The fence is last, so a tree that lands on
  // a post goes and the fence stays unbroken; among the scattered rules, flowers win over bushes
  // and bushes over trees. The fence call gives 10 posts on each side at z = -2.4 and z = 2.4.
  // Several colours are repeated as literals, for example the pine's pair equals treeCrown and
  // treeTrunk, so a change to the palette does not reach the props.
  table.push_back({
      .id = 1, .name = "Meadow Line", .tagline = "Green hills, a red engine and lilies on the ponds.",
      .rarity = 0, .colours = meadowColours(),
      .loco = {.body = LocoBody::Steam, .chimney = Chimney::Straight, .nose = Nose::Cowcatcher},
      .cargo = Cargo::Gold, .sleepers = SleeperStyle::Wood,
      .ground = {.surface = rgb(98, 160, 74), .bed = rgb(120, 106, 84), .water = rgb(72, 150, 214),
                 .hills = rgb(78, 146, 78), .ponds = 45},
      .backdrop = Backdrop::Hills,
      .props = {{Prop::Pine, 1.0f, rgb(62, 150, 84), rgb(128, 86, 56), scattered(5)},
                {Prop::RoundTree, 1.0f, rgb(96, 176, 70), rgb(128, 86, 56), scattered(4)},
                {Prop::Bush, 1.0f, rgb(74, 160, 76), rgb(255, 120, 150), scattered(7)},
                {Prop::Flowers, 1.0f, rgb(255, 236, 140), rgb(250, 250, 255), scattered(8)},
                {Prop::LilyPad, 1.0f, rgb(60, 160, 70), rgb(255, 170, 210), inWater(10)},
                {Prop::FencePost, 1.0f, rgb(160, 116, 72), rgb(200, 160, 110), rowsBeside(20, 2.4f, 0.5f, 1)}},
  });

  // The dead tree shows the chance form of a rule: 0.8 is below 1, so about four tiles in five get
  // one, while the 9 cacti and 5 rocks are counts for each tile. The poles stand 1.25 apart, 4 on
  // each side. They come last and so win over any cactus or rock they overlap.
  table.push_back({
      .id = 2, .name = "Canyon Run", .tagline = "Red rock, tall cacti and an oasis under the palms.",
      .rarity = 0,
      .colours = colours([](Theme& t) {
        // Only the differences from the meadow are listed in these callbacks. Here the fog starts
        // one unit nearer than the meadow's 7 and ends one unit further than its 17, so it
        // thickens over 12 units instead of 10.
        t.sky = rgb(250, 204, 150); t.fogStart = 6.0f; t.fogEnd = 18.0f;
        t.ambient = {0.56f, 0.48f, 0.44f}; t.sunEuler = {40.0f, -30.0f, 0.0f}; t.shadowStrength = 0.7f;
        // The palette's rock and the Rock prop further down are separate values, (190, 104, 66)
        // here and (190, 100, 64) there. Recolouring the stone of this theme means editing both.
        t.tuft = rgb(176, 150, 80); t.rock = rgb(190, 104, 66);
        t.rail = rgb(170, 150, 130); t.sleeper = rgb(120, 84, 56);
        t.trainBody = rgb(52, 58, 70); t.trainTrim = rgb(28, 28, 34); t.trainBrass = rgb(232, 176, 74);
        t.trainWindow = rgb(255, 210, 140); t.wagonBody = rgb(176, 84, 48); t.wagon2Body = rgb(222, 190, 128);
        t.cloud = rgb(255, 236, 214);
      }),
      .loco = {.body = LocoBody::Steam, .chimney = Chimney::Balloon, .nose = Nose::Cowcatcher, .bell = true},
      .cargo = Cargo::Ore, .sleepers = SleeperStyle::Wood,
      .ground = {.surface = rgb(226, 178, 112), .bed = rgb(196, 146, 96), .water = rgb(56, 176, 186),
                 .hills = rgb(204, 116, 72), .ponds = 25, .tufts = 18},
      .backdrop = Backdrop::Mesas,
      .props = {{Prop::Cactus, 1.0f, rgb(92, 150, 80), rgb(250, 120, 150), scattered(9)},
                {Prop::Rock, 1.6f, rgb(190, 100, 64), rgb(150, 74, 46), scattered(5)},
                {Prop::DeadTree, 1.0f, rgb(120, 92, 66), rgb(120, 92, 66), scattered(0.8f)},
                {Prop::LilyPad, 1.0f, rgb(90, 170, 80), rgb(250, 250, 240), inWater(8)},
                {Prop::Pole, 1.0f, rgb(110, 80, 56), rgb(60, 60, 66), rowsBeside(8, 2.2f, 1.25f, 1)}},
      .light = rgb(255, 226, 184),
  });

  // A props entry holds one pair of colours, so the mixed foliage takes two RoundTree entries: 5
  // orange trees and 4 red ones, 9 for each tile before overlaps are cleared. Where an orange and
  // a red tree overlap, the red one stays because its rule comes later. The hay bales stand at z =
  // ±2.5, the widest rows in the table.
  table.push_back({
      .id = 3, .name = "Autumn Woods", .tagline = "Copper leaves, pumpkins and a green tank engine.",
      .rarity = 0,
      .colours = colours([](Theme& t) {
        // shadowStrength is not set in this callback, so this theme keeps the meadow's 0.65; the
        // glow colour is inherited in the same way.
        t.sky = rgb(200, 214, 226); t.fogStart = 6.0f; t.fogEnd = 16.0f;
        t.ambient = {0.5f, 0.47f, 0.46f}; t.sunEuler = {38.0f, 50.0f, 0.0f};
        t.tuft = rgb(196, 120, 50); t.rock = rgb(120, 116, 110);
        t.rail = rgb(140, 140, 150); t.sleeper = rgb(100, 70, 50);
        t.trainBody = rgb(44, 104, 72); t.trainTrim = rgb(36, 36, 40); t.trainBrass = rgb(216, 170, 80);
        t.trainWindow = rgb(255, 224, 150); t.wagonBody = rgb(150, 54, 42); t.wagon2Body = rgb(212, 160, 70);
        t.cloud = rgb(240, 240, 244);
      }),
      .loco = {.body = LocoBody::Tank, .chimney = Chimney::Straight, .nose = Nose::Buffers},
      .cargo = Cargo::Logs, .sleepers = SleeperStyle::Wood,
      .ground = {.surface = rgb(176, 132, 60), .bed = rgb(132, 96, 60), .water = rgb(64, 104, 126),
                 .hills = rgb(176, 92, 40), .ponds = 35, .tufts = 40},
      .backdrop = Backdrop::Forest,
      .props = {{Prop::RoundTree, 1.15f, rgb(232, 122, 40), rgb(100, 70, 50), scattered(5)},
                {Prop::RoundTree, 0.9f, rgb(196, 56, 40), rgb(100, 70, 50), scattered(4)},
                {Prop::Pumpkin, 1.0f, rgb(240, 130, 30), rgb(80, 120, 50), scattered(5)},
                {Prop::Mushroom, 1.0f, rgb(200, 50, 40), rgb(245, 240, 230), scattered(5)},
                {Prop::LilyPad, 0.8f, rgb(226, 110, 36), rgb(196, 60, 40), inWater(10)},
                {Prop::HayBale, 1.0f, rgb(222, 184, 90), rgb(190, 150, 70), rowsBeside(10, 2.5f, 1.0f, 1)}},
      .light = rgb(255, 214, 170),
  });

  // The umbrella row is second in the list here, not last as the rows of the other themes are.
  // Umbrellas therefore win over palms but lose to a hut or a rock that overlaps them, and a row
  // can have gaps. Move the entry to the end if the row must stay whole. The hut's 0.8 is a
  // chance, so about one tile in five has none.
  table.push_back({
      .id = 4, .name = "Coral Coast", .tagline = "Pink coral sand, turquoise lagoons and a yellow railbus.",
      .rarity = 0,
      .colours = colours([](Theme& t) {
        // The cloud and glow colours are left to the meadow's, so the clouds here are its plain
        // white.
        t.sky = rgb(118, 214, 242); t.fogStart = 8.0f; t.fogEnd = 20.0f;
        t.ambient = {0.56f, 0.58f, 0.6f}; t.sunEuler = {60.0f, 20.0f, 0.0f}; t.shadowStrength = 0.6f;
        t.tuft = rgb(120, 180, 80); t.rock = rgb(200, 190, 170);
        t.rail = rgb(170, 176, 186); t.sleeper = rgb(136, 92, 62);
        t.trainBody = rgb(250, 206, 52); t.trainTrim = rgb(34, 120, 150); t.trainBrass = rgb(250, 250, 250);
        t.trainWindow = rgb(180, 236, 250); t.wagonBody = rgb(240, 110, 90); t.wagon2Body = rgb(60, 190, 190);
      }),
      .loco = {.body = LocoBody::Diesel, .nose = Nose::Buffers, .bell = true},
      .cargo = Cargo::Crates, .sleepers = SleeperStyle::Wood,
      .ground = {.surface = rgb(200, 146, 126), .bed = rgb(172, 124, 106), .water = rgb(40, 200, 212),
                 .hills = rgb(76, 170, 90), .ponds = 80, .pondThreshold = 0.58f, .tufts = 14},
      .backdrop = Backdrop::Islands,
      .props = {{Prop::Palm, 1.0f, rgb(60, 170, 80), rgb(170, 120, 70), scattered(7)},
                {Prop::Umbrella, 1.0f, rgb(240, 80, 80), rgb(250, 250, 250), rowsBeside(8, 2.0f, 1.25f, 1)},
                {Prop::Hut, 1.0f, rgb(210, 170, 100), rgb(170, 120, 60), scattered(0.8f)},
                {Prop::Rock, 0.8f, rgb(206, 194, 170), rgb(180, 170, 150), scattered(4)},
                {Prop::Crystal, 0.8f, rgb(255, 120, 140), rgb(255, 190, 170), inWater(11)}},
      .light = rgb(255, 248, 228),
  });

  // The snowman's 0.96 is still a chance and not a count: on average 96 tiles in 100 get one and 4
  // get none. Raising it to 1 would switch the rule to a count of exactly one. The floes use the
  // pond rule, so they show only where the ground has a pond and vanish from the dry land around
  // it.
  table.push_back({
      .id = 5, .name = "Frost Pass", .tagline = "Snowy pines, frozen ponds and a black engine with a plough.",
      .rarity = 1,
      .colours = colours([](Theme& t) {
        t.sky = rgb(196, 220, 240); t.fogStart = 5.0f; t.fogEnd = 15.0f;
        t.ambient = {0.58f, 0.62f, 0.7f}; t.sunEuler = {30.0f, 30.0f, 0.0f}; t.shadowStrength = 0.55f;
        t.tuft = rgb(210, 224, 236); t.rock = rgb(120, 130, 150);
        // Rail and rock share one grey-blue, and the Rock prop below repeats it as a literal.
        // These are three independent values that match only as long as they are edited together.
        t.rail = rgb(120, 130, 150); t.sleeper = rgb(90, 70, 56);
        t.trainBody = rgb(30, 34, 44); t.trainTrim = rgb(190, 40, 40); t.trainBrass = rgb(210, 200, 180);
        t.trainWindow = rgb(255, 220, 130); t.wagonBody = rgb(196, 40, 44); t.wagon2Body = rgb(40, 80, 160);
      }),
      .loco = {.body = LocoBody::Steam, .chimney = Chimney::Tall, .nose = Nose::Plough},
      .cargo = Cargo::Snow, .sleepers = SleeperStyle::Wood,
      .ground = {.surface = rgb(236, 242, 248), .bed = rgb(196, 204, 216), .water = rgb(150, 200, 232),
                 .hills = rgb(214, 226, 240), .ponds = 45, .tufts = 20},
      .backdrop = Backdrop::Peaks,
      .props = {{Prop::SnowPine, 1.1f, rgb(40, 100, 80), rgb(250, 252, 255), scattered(9)},
                {Prop::Snowman, 1.0f, rgb(250, 252, 255), rgb(240, 120, 40), scattered(0.96f)},
                {Prop::Rock, 1.0f, rgb(120, 130, 150), rgb(240, 246, 250), scattered(4)},
                {Prop::IceFloe, 1.0f, rgb(226, 240, 250), rgb(190, 220, 240), inWater(10)},
                {Prop::Pole, 0.9f, rgb(200, 40, 40), rgb(250, 250, 250), rowsBeside(10, 1.9f, 1.0f, 1)}},
      .light = rgb(232, 240, 255),
  });

  // The lamps are the one row in the table with precedence 2; the other rows pass 1. Each side
  // gets 4 lamps, 1.25 apart at z = ±1.9, which is 0.7 outside the empty band. smoke is switched
  // off by name here, since an engine that leaves it out gets the default, as the diesel of theme
  // 4 does.
  table.push_back({
      .id = 6, .name = "Night Metro", .tagline = "A silver commuter under street lamps and a glowing skyline.",
      .rarity = 1,
      .colours = colours([](Theme& t) {
        t.sky = rgb(22, 26, 52); t.fogStart = 6.0f; t.fogEnd = 19.0f;
        t.ambient = {0.42f, 0.44f, 0.62f}; t.sunEuler = {55.0f, -40.0f, 0.0f}; t.shadowStrength = 0.45f;
        t.tuft = rgb(70, 90, 80); t.rock = rgb(90, 94, 110);
        t.rail = rgb(180, 186, 200); t.sleeper = rgb(120, 122, 130);
        t.trainBody = rgb(196, 202, 216); t.trainTrim = rgb(30, 44, 96); t.trainBrass = rgb(240, 60, 60);
        t.trainWindow = rgb(255, 232, 150); t.wagonBody = rgb(170, 178, 196); t.wagon2Body = rgb(60, 90, 170);
        // The houses repeat this glow, (255, 214, 120), as their second colour, while the lamps
        // use a slightly different (255, 220, 130). Neither follows a change made here.
        t.cloud = rgb(70, 76, 110); t.glow = rgb(255, 214, 120);
      }),
      .loco = {.body = LocoBody::Electric, .nose = Nose::Buffers, .glowStrips = true, .smoke = false},
      .cargo = Cargo::Crates, .sleepers = SleeperStyle::Concrete,
      .ground = {.surface = rgb(84, 90, 112), .bed = rgb(60, 64, 80), .water = rgb(34, 70, 120),
                 .hills = rgb(40, 44, 70), .ponds = 20, .tufts = 10},
      .backdrop = Backdrop::Skyline,
      .props = {{Prop::House, 1.0f, rgb(80, 86, 110), rgb(255, 214, 120), scattered(5)},
                {Prop::RoundTree, 0.8f, rgb(40, 90, 70), rgb(70, 60, 60), scattered(4)},
                {Prop::Bush, 1.0f, rgb(40, 80, 60), rgb(40, 80, 60), scattered(4)},
                {Prop::LilyPad, 0.9f, rgb(60, 70, 100), rgb(255, 200, 110), inWater(8)},
                {Prop::Lamp, 1.0f, rgb(50, 54, 66), rgb(255, 220, 130), rowsBeside(8, 1.9f, 1.25f, 2)}},
      .light = rgb(150, 164, 255),
      .lightSkins = {rgb(255, 178, 120), rgb(190, 130, 255)},
      .lightAnimator = true,
  });

  // The chocolate river is an ordinary pond with a brown water colour, so the pond rules hold
  // unchanged: the 10 sugar crystals stay in it and the lollipops, gumdrops and mushrooms are
  // cleared from it. The canes come last and win their overlaps, 5 on each side. lightSkins gives
  // two further colours, but lightAnimator is left at its default, unlike in the other themes that
  // have lightSkins.
  table.push_back({
      .id = 7, .name = "Sugar Rush", .tagline = "Lollipops, candy canes and a chocolate river.",
      .rarity = 1,
      .colours = colours([](Theme& t) {
        t.sky = rgb(255, 212, 236); t.fogStart = 7.0f; t.fogEnd = 18.0f;
        t.ambient = {0.6f, 0.52f, 0.6f}; t.sunEuler = {50.0f, 10.0f, 0.0f}; t.shadowStrength = 0.5f;
        t.tuft = rgb(255, 250, 250); t.rock = rgb(255, 190, 220);
        // The pink sleepers come from this colour, although the recipe below asks for
        // SleeperStyle::Wood: the style and the colour are chosen separately.
        t.rail = rgb(250, 250, 255); t.sleeper = rgb(255, 110, 170);
        t.trainBody = rgb(120, 204, 244); t.trainTrim = rgb(255, 106, 170); t.trainBrass = rgb(255, 250, 250);
        t.trainWindow = rgb(255, 250, 196); t.wagonBody = rgb(160, 230, 150); t.wagon2Body = rgb(250, 220, 120);
        t.cloud = rgb(255, 246, 252);
      }),
      .loco = {.body = LocoBody::Tank, .chimney = Chimney::Balloon, .nose = Nose::Buffers, .bell = true},
      .cargo = Cargo::Candy, .sleepers = SleeperStyle::Wood,
      .ground = {.surface = rgb(232, 126, 176), .bed = rgb(255, 214, 232), .water = rgb(124, 72, 44),
                 .hills = rgb(206, 150, 226), .ponds = 45, .tufts = 30},
      .backdrop = Backdrop::CandyHills,
      .props = {{Prop::Lollipop, 1.0f, rgb(255, 80, 140), rgb(255, 250, 250), scattered(5)},
                {Prop::Gumdrop, 1.0f, rgb(120, 220, 140), rgb(255, 200, 60), scattered(9)},
                {Prop::Mushroom, 1.2f, rgb(250, 120, 170), rgb(255, 246, 230), scattered(4)},
                {Prop::Crystal, 0.7f, rgb(255, 246, 250), rgb(160, 220, 255), inWater(10)},
                {Prop::CandyCane, 1.0f, rgb(240, 40, 60), rgb(255, 255, 255), rowsBeside(10, 2.1f, 1.0f, 1)}},
      .light = rgb(255, 236, 246),
      .lightSkins = {rgb(255, 200, 230), rgb(210, 255, 230)},
  });

  // Lava is the water colour of the ponds, so whatever is placed by inWater stands in lava here.
  // The same orange, (255, 110, 30), is written again as the second colour of the lava rocks and
  // the pylons; change all three together to keep the glowing parts matched to the rivers.
  table.push_back({
      .id = 8, .name = "Ember Isle", .tagline = "Black basalt, rivers of lava and an armoured engine.",
      .rarity = 2,
      .colours = colours([](Theme& t) {
        t.sky = rgb(86, 44, 46); t.fogStart = 5.0f; t.fogEnd = 16.0f;
        t.ambient = {0.56f, 0.42f, 0.4f}; t.sunEuler = {45.0f, 60.0f, 0.0f}; t.shadowStrength = 0.6f;
        t.tuft = rgb(255, 120, 40); t.rock = rgb(60, 54, 56);
        t.rail = rgb(150, 120, 110); t.sleeper = rgb(60, 52, 50);
        t.trainBody = rgb(48, 46, 52); t.trainTrim = rgb(24, 22, 26); t.trainBrass = rgb(226, 110, 46);
        t.trainWindow = rgb(255, 170, 70); t.wagonBody = rgb(90, 70, 64); t.wagon2Body = rgb(150, 60, 40);
        t.cloud = rgb(120, 96, 96); t.glow = rgb(255, 120, 30);
      }),
      .loco = {.body = LocoBody::Steam, .chimney = Chimney::Tall, .nose = Nose::Plough, .glowStrips = true},
      .cargo = Cargo::Ore, .sleepers = SleeperStyle::Concrete,
      .ground = {.surface = rgb(78, 70, 72), .bed = rgb(52, 46, 48), .water = rgb(255, 110, 30),
                 .hills = rgb(70, 52, 52), .ponds = 60, .tufts = 22},
      .backdrop = Backdrop::Volcano,
      .props = {{Prop::LavaRock, 1.0f, rgb(50, 44, 46), rgb(255, 110, 30), scattered(7)},
                {Prop::Spike, 1.0f, rgb(30, 26, 40), rgb(120, 90, 160), scattered(5)},
                {Prop::DeadTree, 1.0f, rgb(40, 34, 34), rgb(40, 34, 34), scattered(4)},
                {Prop::Crystal, 0.8f, rgb(255, 200, 60), rgb(255, 120, 30), inWater(8)},
                {Prop::Pylon, 0.8f, rgb(40, 34, 34), rgb(255, 110, 30), rowsBeside(10, 2.0f, 1.0f, 1)}},
      .light = rgb(255, 176, 130),
      .lightSkins = {rgb(255, 130, 90), rgb(255, 210, 150)},
      .lightAnimator = true,
  });

  // Crystal appears twice because a rule is either for dry land or for water. The 5 blue ones are
  // removed from ponds and the 8 yellow ones show only in them, so between them they cover both
  // kinds of ground. lightSkins has three colours here against two in the other themes that set
  // it, so code reading the list must take its length from the list.
  table.push_back({
      .id = 9, .name = "Neon Drive", .tagline = "A streamliner racing the sunset on a glowing grid.",
      .rarity = 2,
      .colours = colours([](Theme& t) {
        t.sky = rgb(44, 12, 76); t.fogStart = 7.0f; t.fogEnd = 20.0f;
        t.ambient = {0.44f, 0.3f, 0.56f}; t.sunEuler = {35.0f, -20.0f, 0.0f}; t.shadowStrength = 0.5f;
        t.tuft = rgb(0, 230, 255); t.rock = rgb(60, 30, 90);
        t.rail = rgb(255, 90, 210); t.sleeper = rgb(0, 220, 255);
        t.trainBody = rgb(36, 34, 60); t.trainTrim = rgb(16, 14, 30); t.trainBrass = rgb(255, 70, 200);
        t.trainWindow = rgb(0, 240, 255); t.wagonBody = rgb(60, 40, 100); t.wagon2Body = rgb(30, 30, 56);
        // This glow returns as a literal in the palm crowns and in the second colour of the
        // pylons, while trainBrass is close to it but not equal, with 70 for green instead of 60.
        t.cloud = rgb(255, 120, 220); t.glow = rgb(255, 60, 200);
      }),
      .loco = {.body = LocoBody::Streamliner, .nose = Nose::Buffers, .glowStrips = true, .smoke = false},
      .cargo = Cargo::Crystals, .sleepers = SleeperStyle::Glow,
      .ground = {.surface = rgb(34, 18, 56), .bed = rgb(22, 12, 38), .water = rgb(0, 224, 255),
                 .hills = rgb(80, 24, 120), .ponds = 30, .tufts = 26},
      .backdrop = Backdrop::SunGrid,
      .props = {{Prop::Palm, 1.0f, rgb(255, 60, 200), rgb(40, 20, 70), scattered(4)},
                {Prop::Pyramid, 1.0f, rgb(60, 24, 100), rgb(0, 230, 255), scattered(3)},
                {Prop::Crystal, 1.0f, rgb(0, 230, 255), rgb(255, 90, 220), scattered(5)},
                {Prop::Crystal, 0.6f, rgb(255, 240, 120), rgb(255, 90, 220), inWater(8)},
                {Prop::Pylon, 1.0f, rgb(20, 16, 36), rgb(255, 60, 200), rowsBeside(10, 1.9f, 1.0f, 1)}},
      .light = rgb(255, 130, 226),
      .lightSkins = {rgb(90, 224, 255), rgb(176, 120, 255), rgb(255, 170, 100)},
      .lightAnimator = true,
  });

  // The dome's number is exactly 1 and therefore a count: each tile tries to place one, where 0.96
  // would have been a chance. Domes come first in the list, so an antenna, rock or pylon that
  // overlaps a dome removes it, and some tiles end up without one. The craters are ponds with grey
  // water, and this is the one recipe that sets pondDepth. The crystals in them still stand at
  // kWaterPlantY.
  table.push_back({
      .id = 10, .name = "Moon Base", .tagline = "A hover train between craters, domes and the rising Earth.",
      .rarity = 3,
      .colours = colours([](Theme& t) {
        t.sky = rgb(8, 10, 24); t.fogStart = 9.0f; t.fogEnd = 24.0f;
        t.ambient = {0.36f, 0.38f, 0.46f}; t.sunEuler = {30.0f, -55.0f, 0.0f}; t.shadowStrength = 0.85f;
        t.tuft = rgb(190, 190, 200); t.rock = rgb(130, 130, 138);
        t.rail = rgb(210, 220, 236); t.sleeper = rgb(120, 124, 136);
        t.trainBody = rgb(240, 242, 248); t.trainTrim = rgb(60, 64, 76); t.trainBrass = rgb(250, 140, 40);
        t.trainWindow = rgb(110, 220, 255); t.wagonBody = rgb(220, 224, 232); t.wagon2Body = rgb(250, 150, 60);
        // The cyan of glow also appears in trainWindow, the second colour of the domes and the
        // first of the crystals, each as its own literal.
        t.cloud = rgb(60, 64, 90); t.glow = rgb(110, 220, 255);
      }),
      .loco = {.body = LocoBody::Hover, .nose = Nose::Buffers, .glowStrips = true, .smoke = false},
      .cargo = Cargo::Crystals, .sleepers = SleeperStyle::Glow,
      .ground = {.surface = rgb(150, 150, 158), .bed = rgb(116, 116, 126), .water = rgb(74, 74, 88),
                 .hills = rgb(124, 124, 134), .ponds = 70, .pondThreshold = 0.6f, .pondDepth = -0.6f,
                 .tufts = 24},
      .backdrop = Backdrop::Earthrise,
      .props = {{Prop::Dome, 1.0f, rgb(230, 234, 244), rgb(110, 220, 255), scattered(1)},
                {Prop::Antenna, 1.0f, rgb(210, 214, 224), rgb(250, 140, 40), scattered(2)},
                {Prop::Rock, 1.0f, rgb(130, 130, 138), rgb(100, 100, 108), scattered(7)},
                {Prop::Crystal, 0.7f, rgb(110, 220, 255), rgb(200, 240, 255), inWater(8)},
                {Prop::Pylon, 0.7f, rgb(200, 204, 214), rgb(250, 140, 40), rowsBeside(8, 1.9f, 1.25f, 1)}},
      .light = rgb(226, 234, 255),
  });

  return table;
}

}  // namespace

// Builds the table on the first call and returns the same vector on every later one.
// Initialisation of a local static is thread-safe, so simultaneous first calls still build it
// once. The vector is const and never grows afterwards, so references to its recipes stay valid
// until the program's statics are destroyed.
const std::vector<ThemeRecipe>& themeRecipes() {
  static const std::vector<ThemeRecipe> table = buildTable();
  return table;
}

}  // namespace rc
