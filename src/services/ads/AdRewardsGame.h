#pragma once
// AdRewardsGame: what the coins offer asks of the running game. The game controller registers
// itself with the live AdRewardsManager when it takes its `inst` and removes itself in its
// onDestroy, so the ads (a lower folder) never include the game:
//
//   class GameController : public Component, public AdRewardsGame {
//     void awake() override { if (auto* ads = AdRewardsManager::inst()) ads->setGame(this); }
//     void onDestroy() override { if (auto* ads = AdRewardsManager::inst()) ads->clearGame(this); }
//   };

namespace rc {

class AdRewardsGame {
 public:
  /// Queues the pop-up that shows the coins just paid.
  virtual void instantiateRewardPopUp() = 0;

 protected:
  ~AdRewardsGame() = default;
};

}  // namespace rc
