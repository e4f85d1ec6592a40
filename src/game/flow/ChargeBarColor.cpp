/*
 * Recolours the bar's image every frame from its fill and the train's two challenge flags, without
 * keeping any state between frames.
 */
#include "game/flow/ChargeBarColor.h"

#include "game/train/TrainController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace rc {
namespace {

constexpr const char* kGreen = "#7bed9f";
constexpr const char* kYellow = "#eccc68";
constexpr const char* kCoral = "#ff7f50";

}  // namespace

// The limits belong to the lower band: 0.33 is still band 0 and 0.66 still band 1. The challenge
// flag wins when both are set. A fill of 0.2 gives green normally, coral in a challenge and green
// in its preparation.
const char* ChargeBarColor::colourFor(double f, bool challenge, bool prepChallenge) {
  const int band = f <= 0.33 ? 0 : (f <= 0.66 ? 1 : 2);
  if (band == 1) return kYellow;
  if (challenge) return band == 0 ? kCoral : kGreen;
  if (prepChallenge) return kGreen;
  return band == 0 ? kGreen : kCoral;
}

void ChargeBarColor::start() { img = gameObject().getComponent<Image>(); }

void ChargeBarColor::update() {
  Image* image = img.get();
  if (!image) return;
  const TrainController* train = TrainController::inst();
  const bool challenge = train && train->challenge;
  const bool prep = train && train->prepChallenge;
  // The bands compare the float fill widened to double, against the double limits 0.33 and 0.66.
  if (auto colour = Color::fromHtml(colourFor(static_cast<double>(image->fillAmount()), challenge, prep))) {
    image->setColor(*colour);
  }
}

}  // namespace rc
