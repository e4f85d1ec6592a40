#pragma once
// The run's notifications: the train, the controllers and the cloud client raise them; the
// screens and controllers answer through listeners the game scene attaches.

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace rc {

class GameEvents : public SceneSingleton<GameEvents> {
 public:
  Event GameStarted;    // a run starts from the menu status
  Event GamePaused;     // the pause screen is to open
  Event GameResumed;    // the pause screen is to close
  Event GameOver;       // the train stopped on a piece without a coin picked there
  Event GameRestart;    // the game scene is to be loaded afresh
  Event UpdateUI;       // score, coins or level changed
  Event GameContinued;  // a continue advertisement was watched to the end

 protected:
  void awake() override { claimInstance(); }
};

}  // namespace rc
