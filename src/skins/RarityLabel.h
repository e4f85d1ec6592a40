#pragma once
// How a theme's rarity is shown on the lootbox and collection screens: its word and its colour.
//
//   RarityLabel label = rarityLabel(skin.rarity);   // {"Epic", (0.7696447, 0, 1, 1)}
//   rarityText.text = label.text;
//   rarityText.color = label.colour;

#include "platform/ui/Color.h"

namespace rc {

struct RarityLabel {
  const char* text;
  Color colour;
};

/// 0 "Common" white, 1 "Rare" blue, 2 "Epic" violet, 3 "Legendary" orange; any other value
/// "common" in white.
RarityLabel rarityLabel(int rarity);

}  // namespace rc
