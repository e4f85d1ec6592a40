#include "app/AutoPlayer.h"

#include <cmath>

#include "game/flow/GameController.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/TrackPathHolder.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"

namespace rc {
namespace {

// The swing runs up and down once in 2 × chargingTime / step; a full period covers every charge.
constexpr int kMaxHoldSteps = 400;

// The charge the train holds after `steps` charging steps, by its swing rule.
float chargeAfter(const TrainController& train, int steps) {
  float charge = 0;
  bool up = true;
  for (int i = 0; i < steps; ++i) {
    if (up) {
      if (charge <= train.chargingTime) {
        charge += World::kFixedStep;
      } else {
        up = false;
        charge = train.chargingTime;
      }
    } else if (charge >= 0) {
      charge -= World::kFixedStep;
    } else {
      up = true;
      charge = 0;
    }
  }
  return charge;
}

bool waitingForLaunch(const TrainController& train, const GameController& game) {
  const StatusMW status = game.GameStatus();
  return (status == StatusMW::GAMEMENU || status == StatusMW::GAMERUNNING) && game.CanPlay() &&
         !train.Moving() && !train.GoingToPath() && train.PowerUpJump == 0 && !train.challenge &&
         !train.WaitingForResult();
}

}  // namespace

float AutoPlayer::restDistance(const TrainController& train, int steps) {
  float speed = train.baseSpeed + train.accSpeed * (chargeAfter(train, steps) / train.chargingTime);
  float distance = 0;
  // The train moves, then slows; the step in which the speed first drops to zero or below still
  // moves it (backwards if below zero), the next one stops it.
  for (int i = 0; i < 100000; ++i) {
    distance += speed * World::kFixedStep;
    if (speed <= 0) break;
    speed -= train.decreaseSpeed * World::kFixedStep;
  }
  return distance;
}

int AutoPlayer::holdFor(const TrainController& train, float distance) {
  int best = 0;
  float bestMiss = INFINITY;
  for (int steps = 0; steps <= kMaxHoldSteps; ++steps) {
    const float miss = std::abs(restDistance(train, steps) - distance);
    if (miss < bestMiss) {
      bestMiss = miss;
      best = steps;
    }
  }
  return best;
}

std::vector<bool> AutoPlayer::beforeFrame() {
  const TrainController* train = TrainController::inst();
  const GameController* game = GameController::inst();
  if (!train || !game) return {};
  if (holding_) {
    if (--holdLeft_ > 0) return {};
    holding_ = false;
    return {false};
  }
  if (!waitingForLaunch(*train, *game)) return {};
  const TrackPathHolder* path = train->Path();
  const GameDifficultyController* difficulty = GameDifficultyController::inst();
  if (!path || !difficulty) return {};
  const float aim = (difficulty->currentTrackLength - aimBeforeEnd) * path->length();
  // The press charges in its own frame and every held frame after it; the release frame launches.
  holdLeft_ = holdFor(*train, aim - train->distanceTraveled);
  ++presses_;
  if (holdLeft_ == 0) return {true, false};
  holding_ = true;
  return {true};
}

}  // namespace rc
