#pragma once
// lootboxPrice: keeps the text on its object at the store's lootbox price.

#include "platform/core/Component.h"

namespace rc {

class lootboxPrice : public Component {
 protected:
  void update() override;
};

}  // namespace rc
