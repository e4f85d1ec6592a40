/*
 * Adds a sine-shaped lift to each model's local height while PowerUpJump is above zero, and puts
 * the resting height back otherwise. start() records the heights in the order of looks, because
 * update() pairs the two lists by index.
 */
#include "game/train/JumpArc.h"

#include <numbers>

#include "game/track/TrackPathHolder.h"
#include "game/train/TrainController.h"
#include "platform/core/GameObject.h"
#include "platform/math/SameBits.h"

namespace rc {

void JumpArc::start() {
  for (const Handle<GameObject>& handle : looks) {
    const GameObject* look = handle.get();
    // A dead handle still gets an entry, so the later indices keep matching looks.
    restHeights_.push_back(look ? look->transform().localPosition().y : 0.0f);
  }
}

void JumpArc::update() {
  const TrainController* train = TrainController::inst();
  const TrackPathHolder* path = train ? train->Path() : nullptr;
  float lift = 0;
  if (train && path && train->PowerUpJump > 0) {
    const float t = path->closestTimeOnPath(train->transform().position());
    lift = height * samebits::sin(std::numbers::pi_v<float> * t);
  }
  for (std::size_t i = 0; i < looks.size() && i < restHeights_.size(); ++i) {
    if (GameObject* look = looks[i].get()) {
      Vec3 p = look->transform().localPosition();
      p.y = restHeights_[i] + lift;
      look->transform().setLocalPosition(p);
    }
  }
}

}  // namespace rc
