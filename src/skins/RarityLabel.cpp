/*
 * Maps a rarity number to its word and colour with a plain switch; negative numbers and those
 * above 3 reach the default branch.
 */
#include "skins/RarityLabel.h"

namespace rc {

RarityLabel rarityLabel(int rarity) {
  switch (rarity) {
    case 0:
      return {"Common", Color::kWhite};
    case 1:
      return {"Rare", {0.0f, 0.2026038f, 0.8584906f, 1.0f}};
    case 2:
      return {"Epic", {0.7696447f, 0.0f, 1.0f, 1.0f}};
    case 3:
      return {"Legendary", {1.0f, 0.5615011f, 0.0f, 1.0f}};
    default:
      return {"common", Color::kWhite};
  }
}

}  // namespace rc
