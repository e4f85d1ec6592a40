#pragma once
// CoinsReward: the coins offer panel of a run's start — watch a rewarded ad for `CoinsAmount`
// coins, or decline. The game controller attaches its pause to StartEvent and its resume to
// ResumeEvent; the panel destroys itself on ResumeEvent, after the game has resumed.
//
//   CoinsReward* panel = AdRewardsManager::inst()->MakeCoinsReward(250, &canvas);
//   panel->StartEvent.attach(game, &GameController::gamePause);
//   panel->ResumeEvent.attach(game, &GameController::gameResume);
//   watchButton.onClick.attach(panel, &CoinsReward::ShowAd);     // the panel's buttons
//   declineButton.onClick.attach(panel, &CoinsReward::Resume);
//
// While active the panel hears the ad service's completed and skipped events: a completion while
// COINS is pending pays the coins once, saves and shows the reward pop-up; any other completion
// and every skip pay nothing. Either way the pending reward goes back to NONE and the offer ends.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace rc {

class Text;

class CoinsReward : public Component {
 public:
  /// Coins paid when the ad completes (MakeCoinsReward sets the offer's amount).
  int CoinsAmount = 250;
  /// The offer ends: after the reward, after a skip, when declined, or when no ad can be shown.
  Event ResumeEvent;
  /// Raised once before the panel's first frame.
  Event StartEvent;
  /// Scene data: shows CoinsAmount.
  Handle<Text> coinsText;

  /// The watch button: shows the rewarded ad, or ends the offer when none is ready. A second
  /// press while the ad runs does nothing.
  void ShowAd();
  /// The decline button.
  void Resume();
  /// Clears the pending reward and destroys the panel.
  void DestroyMe();
  void RewardedAdCompletedHandler();
  void RewardedAdSkippedHandler();

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  bool adShown_ = false;
};

}  // namespace rc
