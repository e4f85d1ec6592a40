#pragma once
// The game's advertisement screens: the coins offer panel of a run's start, and the house ads —
// the ad service that ships with the game, whose cards show the game's own pictures.
//
//   world.addSystem(...);                       // input and UI systems first (setUpGameWorld)
//   HouseAds& ads = addHouseAds(world, true);   // false: ads off, nothing is ever offered
//   ads.setFocused(false);

#include "platform/core/Template.h"

namespace rc {

class World;
class HouseAds;

/// The coins offer panel: the amount, WATCH AD (CoinsReward::ShowAd) and NO THANKS (Resume).
Template coinsRewardPanel();

/// Adds the house-ad service to `world`, its cards painted with the game's pictures; with
/// `enabled` false (or the player's "ads" setting off) nothing is ever ready.
HouseAds& addHouseAds(World& world, bool enabled);

}  // namespace rc
