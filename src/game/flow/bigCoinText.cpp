/*
 * Reads the big-coin value once at start and writes it to both texts, which stay unchanged when
 * there is no CoinManager.
 */
#include "game/flow/bigCoinText.h"

#include <string>

#include <fmt/format.h>

#include "game/coins/CoinManager.h"
#include "platform/ui/Text.h"

namespace rc {

void bigCoinText::start() {
  const CoinManager* coins = CoinManager::inst();
  if (!coins) return;
  const std::string line = fmt::format("+{}", coins->bigCoinValue());
  if (Text* t = text1.get()) t->text = line;
  if (Text* t = text2.get()) t->text = line;
}

}  // namespace rc
