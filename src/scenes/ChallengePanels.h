#pragma once
// ChallengePanels: the panels of the timed tapping challenge — the offer, the instruction panel
// with its GO button, the tapping hint, the won and failed panels. Buttons
// are bound to challangeManager and startChallange; each panel's root is named after its template
// and tagged "challenge" (the reward pop-up is in GamePopups).

#include "platform/core/Template.h"

namespace rc {

/// The offer: ACCEPT (StartChallange) or NO THANKS (EndChallange); shows the reward.
Template challengeOfferPanel(const Template& rewardPopUp);
/// The instruction panel, queued: GO starts the tapping and frees the pop-up queue.
Template challengeInstructionPanel();
/// "TAP! TAP! TAP!" above the charge bar while the challenge runs; takes no touch.
Template tapHint();
/// Won: COLLECT (StandartReward) or DOUBLE IT with an ad (DoubleReward).
Template challengeWonPanel(const Template& rewardPopUp);
/// Lost: KEEP IT with an ad (KeepReward) or NO THANKS (Died).
Template challengeFailedPanel(const Template& rewardPopUp);

}  // namespace rc
