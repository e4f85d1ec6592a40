#pragma once
// The game scene's pop-up panels, queued by the game controller and shown at the canvas centre:
// each pops in, fades and frees the queue (PopupFade + TurnOffShowingPopup). Roots carry the tag
// "popup".

#include "platform/core/Template.h"

namespace rc {

Template newBestPopUp();
Template comboPopUp(bool withCoins);
Template rewardPopUpCoins();
Template customRewardPopUpCoins();
/// The big-coin pop-up: "+" and what the big coin paid, on both lines.
Template bigCoinPopUp();
/// The pop-up of a won challenge's standard reward of `reward` coins.
Template challengeRewardPopUp(int reward);
/// The donation card: a few words, DONATE (opens the donation page) and CLOSE. It stays until
/// closed and takes every touch meanwhile; it is not one of the queued panels.
Template donatePopUp();

}  // namespace rc
