#pragma once
// ChargeSwing: the train's charge while the finger is held. Each charging step it runs up by the
// step time until it has passed the top (`chargingTime`), turns there (set to the top), runs down
// until it has passed 0, turns there (set to 0), and so on; so it may overshoot either end by less
// than one step before it turns. The train keeps its state in `currentCharge` and `chargeToRight`.
//
//   rc::ChargeSwing swing{train.currentCharge, train.chargeToRight};
//   swing.step(0.02f, train.chargingTime);   // one physics step of charging
//   train.currentCharge = swing.charge;      // a value: the train keeps the result
//   train.chargeToRight = swing.rising;

namespace rc {

struct ChargeSwing {
  /// Seconds of charge; 0 is empty, the top full.
  float charge = 0;
  /// The charge is running up (the train's `chargeToRight`).
  bool rising = true;

  /// One charging step of `dt` seconds on a swing whose top is `top` seconds.
  void step(float dt, float top) {
    if (rising) {
      if (charge <= top) {
        charge += dt;
      } else {
        rising = false;
        charge = top;
      }
    } else if (charge >= 0) {
      charge -= dt;
    } else {
      rising = true;
      charge = 0;
    }
  }
};

}  // namespace rc
