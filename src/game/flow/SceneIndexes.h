#pragma once
// The four scenes in their load order; scene changes name the target by this number.

#include <cstdint>

namespace rc {

enum class SceneIndexes : std::int32_t { FIRST = 0, GAME = 1, COLLECTION = 2, LOOTBOX = 3 };

inline int sceneIndex(SceneIndexes scene) { return static_cast<int>(scene); }

}  // namespace rc
