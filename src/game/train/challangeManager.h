#pragma once
// challangeManager: on the three challenge panels — the offer, the won panel and the failed panel
// (templates of the game controller) — whose buttons call its operations. Before its first frame
// it writes the challenge reward into `valueText`. Its operations, panel by panel:
//   offer:  StartChallange() accepts (the train's StartChallenge), EndChallange() declines
//   won:    StandartReward() pays ChallangeReward; DoubleReward() pays it and shows a rewarded ad
//           whose completion pays it again
//   failed: KeepReward() shows a rewarded ad whose completion pays ChallangeReward; Died() leaves
//
// Without a ready rewarded ad, DoubleReward and KeepReward pay the standard reward instead.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace rc {

class Text;

class challangeManager : public Component {
 public:
  /// Shows the reward on the offer panel.
  Handle<Text> valueText;
  /// The pop-up queued after the standard reward.
  Template challangeRewardPopUp;
  /// Not read: the tapping hint is the game controller's.
  Template taptap_animation;

  /// Accepts the challenge and closes the offer.
  void StartChallange();
  /// Declines: the run starts as usual.
  void EndChallange();
  void StandartReward();
  void DoubleReward();
  void KeepReward();
  /// Closes the failed panel without a reward.
  void Died();
  /// Does nothing.
  void Resurect() {}

 protected:
  void start() override;

 private:
  void close();
};

}  // namespace rc
