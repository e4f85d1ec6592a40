#pragma once
// The templates of what lies on the track: coins, big coins, the barricade at the end of each
// piece, the pickup effect, the crash debris and the magnet zone.
//
//   CoinManager& coins = obj.addComponent<CoinManager>();
//   coins.coin = coinTemplate(coinPickUpEffectTemplate());
//   coins.bigCoin = bigCoinTemplate(coinPickUpEffectTemplate());
//   coins.barikada = barricadeTemplate();
//   train.addComponent<TrainCollisions>().particle_baricade_brake = crashDebrisTemplate();
//   instantiate(magnetZoneTemplate(), &trainObject);   // coins near the train fly to it
//
// Coins and the barricade are trigger zones: the train's kinematic body passes through them and
// the contact is reported, nothing is pushed. Each template has an empty child "look" where the
// renderer attaches its mesh.

#include "platform/core/Template.h"

namespace rc {

/// The sparkle left where a coin was picked; removed by the coin 2 seconds later.
Template coinPickUpEffectTemplate();

/// A plain coin, tagged "coin": a small trigger ball that flies to the train from a magnet zone.
Template coinTemplate(const Template& pickUpEffect);

/// A big coin, tagged "bigCoin": like a coin, a little larger.
Template bigCoinTemplate(const Template& pickUpEffect);

/// The barricade, tagged "barikada": a trigger wall across the track that removes itself when the
/// level is finished or the jump power-up is used.
Template barricadeTemplate();

/// The crash debris: a few falling pieces with physics bodies, kicked apart on their first frame.
Template crashDebrisTemplate();

/// The magnet zone, tagged "magnet": a trigger ball; coins that touch it fly to the train.
Template magnetZoneTemplate();

}  // namespace rc
