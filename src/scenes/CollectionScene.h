#pragma once
// The collection screen (COLLECTION): every theme's showcase in a row on the stage, the one in view
// under its own light with its name, rarity and SELECT / NOT OWNED; arrows, drags and the arrow
// keys browse; the owned count, the coins, the way back, the lootbox and the bottom menu bar.

namespace rc {

class World;
struct GameAudio;

/// Units a second the row travels: one step of the row (7.1 units) takes about a quarter second.
inline constexpr float kRowSpeed = 28.0f;

void buildCollectionScene(World& world, GameAudio* audio = nullptr);

}  // namespace rc
