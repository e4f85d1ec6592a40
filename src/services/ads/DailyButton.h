#pragma once
// DailyButton: the menu's DAILY — pressable while a run on today's daily track can start (online,
// logged in, its ticket kept ready by the game service), greyed with the reason in a few words
// otherwise ("offline", "log in to play"); and, during a run on the daily track, its mark on the
// HUD. The menu never waits for the network: the button simply follows the service's state.
//
//   auto& daily = button.gameObject().addComponent<DailyButton>();
//   daily.button = &button;
//   daily.reason = &reasonText;
//   daily.dailyMark = &hudMark;

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Button;
class Text;

class DailyButton : public Component {
 public:
  Handle<Button> button;
  /// Under the button: "today's track" when it can be played, else why not.
  Handle<Text> reason;
  /// Shown while the run plays the daily track.
  Handle<GameObject> dailyMark;

 protected:
  void update() override;
};

}  // namespace rc
