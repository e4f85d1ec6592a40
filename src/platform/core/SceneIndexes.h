#pragma once
// The game's four scenes by the number the World registers and loads them under; every scene
// change (the game controller, the menus, the lootbox and collection screens) names its target so.

#include <cstdint>

namespace rc {

enum class SceneIndexes : std::int32_t { FIRST = 0, GAME = 1, COLLECTION = 2, LOOTBOX = 3 };

inline int sceneIndex(SceneIndexes scene) { return static_cast<int>(scene); }

}  // namespace rc
