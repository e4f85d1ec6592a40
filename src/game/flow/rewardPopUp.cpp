/*
 * Writes rewardAmount once at start, so later changes are not shown.
 */
#include "game/flow/rewardPopUp.h"

#include "platform/ui/Text.h"

namespace rc {

void rewardPopUp::start() {
  if (Text* t = amountText.get()) t->text = std::to_string(rewardAmount);
}

}  // namespace rc
