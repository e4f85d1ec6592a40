#pragma once
// How a theme's rarity is shown on the lootbox and collection screens: its word, its colour, and
// the plate it stands on, which keeps every one of the four colours at 4.5:1 or better (the Rare
// blue reads on white only, the Epic violet on black only).
//
//   RarityLabel label = rarityLabel(skin.rarity);   // {"Epic", (0.7696447, 0, 1, 1), black}
//   rarityText.text = label.text;
//   rarityText.color = label.colour;
//   rarityText.backdrop = label.plate;

#include "platform/ui/Color.h"

namespace rc {

struct RarityLabel {
  const char* text;
  Color colour;
  Color plate;
};

/// 0 "Common" white, 1 "Rare" blue, 2 "Epic" violet, 3 "Legendary" orange; any other value
/// "common" in white.
RarityLabel rarityLabel(int rarity);

}  // namespace rc
