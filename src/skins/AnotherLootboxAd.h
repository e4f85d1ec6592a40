#pragma once
// AnotherLootboxAd: the OPEN ANOTHER button shown with a duplicate. The next box comes behind a
// rewarded ad: watched to its end, LootboxUI::watchAdForLootbox opens it (its price is paid as
// usual); skipped, the result stays on screen and nothing is paid. Without a ready ad the button
// is not offered: OK and Buy open the next box at the same price.
//
//   auto& another = handler.gameObject().addComponent<AnotherLootboxAd>();
//   another.ui = &ui;
//   if (another.offered()) ui.showAdGroup();
//   button.onClick.attach(&another, &AnotherLootboxAd::showAd);

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class LootboxUI;

class AnotherLootboxAd : public Component {
 public:
  Handle<LootboxUI> ui;

  /// True when a rewarded ad is ready now.
  bool offered() const;
  /// Shows the ad; a press while one is under way, or with none ready, does nothing.
  void showAd();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void completed();
  void skipped();

  bool waiting_ = false;
};

}  // namespace rc
