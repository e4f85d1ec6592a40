/*
 * Turns a rarity number into fixed text and colours; an unknown value looks like Common but with a
 * lower-case word.
 */
#include "skins/RarityLabel.h"

namespace rc {

namespace {

// Dark plate behind the white and orange words.
constexpr Color kInkPlate{0.184f, 0.208f, 0.259f, 1.0f};

}  // namespace

RarityLabel rarityLabel(int rarity) {
  switch (rarity) {
    case 0:
      return {"Common", Color::kWhite, kInkPlate};
    case 1:
      return {"Rare", {0.0f, 0.2026038f, 0.8584906f, 1.0f}, Color::kWhite};
    case 2:
      return {"Epic", {0.7696447f, 0.0f, 1.0f, 1.0f}, Color::kBlack};
    case 3:
      return {"Legendary", {1.0f, 0.5615011f, 0.0f, 1.0f}, kInkPlate};
    default:
      return {"common", Color::kWhite, kInkPlate};
  }
}

}  // namespace rc
