#pragma once
// isEnoughCoins: on the buy button's image; says "Buy" while the player can pay for a box, else
// "Not enough" and turns the button grey.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Text;

class isEnoughCoins : public Component {
 public:
  /// The button's line that says whether the player can buy.
  Handle<Text> notEnough;
  /// The object with the LootboxHandler whose price counts.
  Handle<GameObject> price;

 protected:
  void update() override;
};

}  // namespace rc
