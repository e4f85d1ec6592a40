#pragma once
// The lootbox screen (LOOTBOX): a chest on the stage, the coins, the buy button with the price,
// the way back; a roll shakes the chest, then shows the won theme's showcase under its light with
// its name and rarity, OK, and for a duplicate the offer to open another box.

namespace rc {

class World;
struct GameAudio;

/// The percent chances of keeping a drawn Rare, Epic and Legendary theme (Common: always).
inline constexpr int kRareChance = 50;
inline constexpr int kEpicChance = 25;
inline constexpr int kLegendaryChance = 10;

void buildLootboxScene(World& world, GameAudio* audio = nullptr);

}  // namespace rc
