#include "app/AutoPlayer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "game/Tags.h"
#include "game/coins/PowerupShop.h"
#include "game/flow/GameController.h"
#include "game/flow/GameUIController.h"
#include "game/track/DummyTrain.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/TrackPathHolder.h"
#include "game/train/ChargeSwing.h"
#include "game/train/TrainController.h"
#include "platform/compat/BitCast.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/HouseAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/ads/AdRewardsManager.h"
#include "services/ads/CoinsReward.h"

namespace rc {
namespace {

// A challenge's taps: the finger goes down every kTapPeriod steps and up kTapHold steps later,
// five times a second, which wins; every second challenge is tapped twice a second, which loses.
constexpr int kTapPeriod = 10;
constexpr int kSlowTapPeriod = 25;
constexpr int kTapHold = 5;

// Which button of each challenge panel the player presses; a result panel also counts the outcome.
struct ChallengeAnswer {
  const char* panel;
  const char* button;
  int outcome;  // 1 won, -1 lost, 0 none
};
constexpr ChallengeAnswer kChallengeAnswers[] = {
    {"ChallangeWoodPopUp", "acceptButton", 0},
    {"ChallengePopUp", "goButton", 0},
    {"ChallangeWoodPopUpEnd", "doubleButton", 1},
    {"ChallangeWoodPopUpEndDied", "keepButton", -1},
};

// The swing runs up and down once in 2 × chargingTime / step; a full period covers every charge.
constexpr int kMaxHoldSteps = 400;
// Launches remembered at most (a few hundred are asked in a run).
constexpr std::size_t kKnownLaunches = 65536;

// Where a launch with `charge` comes to rest: the train moves, then slows; the step in which the
// speed first drops to zero or below still moves it (backwards if below zero).
float replayLaunch(const TrainController& train, float charge) {
  float speed = train.baseSpeed + train.accSpeed * (charge / train.chargingTime);
  float distance = 0;
  for (int i = 0; i < 100000; ++i) {
    distance += speed * World::kFixedStep;
    if (speed <= 0) break;
    speed -= train.decreaseSpeed * World::kFixedStep;
  }
  return distance;
}

// A launch, as the bits of what decides where it ends: the train's tuning and the charge.
using Launch = std::array<std::uint32_t, 5>;

struct LaunchHash {
  std::size_t operator()(const Launch& launch) const {
    std::uint64_t hash = 0;
    for (std::uint32_t bits : launch) hash = hash * 0x9E3779B97F4A7C15ull + bits;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
  }
};

// The same, remembered: the swing's charges repeat from launch to launch once it has turned at an
// end (it turns at exactly 0 and exactly the top), so a run of 1,000 levels asks some 300,000
// times for a few hundred launches. A replay takes some hundred steps; a look-up gives the very
// same number.
float restAfterLaunch(const TrainController& train, float charge) {
  static std::unordered_map<Launch, float, LaunchHash> known;
  const Launch launch{bitCast<std::uint32_t>(train.baseSpeed), bitCast<std::uint32_t>(train.accSpeed),
                      bitCast<std::uint32_t>(train.chargingTime), bitCast<std::uint32_t>(train.decreaseSpeed),
                      bitCast<std::uint32_t>(charge)};
  if (const auto found = known.find(launch); found != known.end()) return found->second;
  if (known.size() >= kKnownLaunches) known.clear();  // a tuning that keeps changing: start afresh
  return known[launch] = replayLaunch(train, charge);
}

// A dummy run (--dummy-runs) tries the piece the train waits on as soon as play is allowed, and a
// piece it finds too easy is laid anew only while the train has not been pressed: a player who
// pressed at once would never see that happen, so this one waits for the dummy's verdict.
bool dummyRunUnderWay(const TrainController& train) {
  for (const GameObject* object : train.gameObject().world().findWithTag("dummyTrain")) {
    const DummyTrain* dummy = object->getComponent<DummyTrain>();
    if (dummy && dummy->Path() == train.Path() && !dummy->runEnded()) return true;
  }
  return false;
}

bool waitingForLaunch(const TrainController& train, const GameController& game) {
  const StatusMW status = game.GameStatus();
  return (status == StatusMW::GAMEMENU || status == StatusMW::GAMERUNNING) && game.CanPlay() &&
         !train.Moving() && !train.GoingToPath() && train.PowerUpJump == 0 && !train.challenge &&
         !train.WaitingForResult() && !dummyRunUnderWay(train);
}

// Half the extent along the track of a box or sphere collider on `object`.
float halfLength(const GameObject& object) {
  if (const auto* box = object.getComponent<BoxCollider>()) return box->size.z * 0.5f;
  if (const auto* sphere = object.getComponent<SphereCollider>()) return sphere->radius;
  return 0;
}

}  // namespace

float AutoPlayer::aim(const TrainController& train) {
  const TrackPathHolder* path = train.Path();
  if (!path) return -1;
  const float here = train.distanceTraveled;
  float coin = INFINITY;
  for (const char* tag : {tag::kCoin, tag::kBigCoin}) {
    for (GameObject* c : findObjectsWithTag(tag)) {
      const float d = path->closestDistanceAlongPath(c->transform().position()) - halfLength(*c);
      if (d > here) coin = std::min(coin, d);
    }
  }
  if (!std::isfinite(coin)) return -1;
  float barricade = INFINITY;
  for (GameObject* b : findObjectsWithTag(tag::kBarricade)) {
    const float d = path->closestDistanceAlongPath(b->transform().position()) - halfLength(*b);
    if (d > here) barricade = std::min(barricade, d);
  }
  const float engine = halfLength(train.gameObject());
  // The engine's front must reach the coin's near edge and stay short of the barricade's face.
  const float nearest = coin - engine;
  const float farthest = std::isfinite(barricade) ? barricade - engine : coin + 2 * engine;
  return 0.5f * (nearest + std::max(nearest, farthest));
}

int AutoPlayer::holdFor(const TrainController& train, float distance) {
  int best = 0;
  float bestMiss = INFINITY;
  // The swing goes on from where the bar stands: its direction carries over from the last launch.
  ChargeSwing swing{train.currentCharge, train.chargeToRight};
  for (int steps = 0; steps <= kMaxHoldSteps; ++steps) {
    const float miss = std::abs(restAfterLaunch(train, swing.charge) - distance);
    if (miss < bestMiss) {
      bestMiss = miss;
      best = steps;
    }
    swing.step(World::kFixedStep, train.chargingTime);
  }
  return best;
}

std::vector<bool> AutoPlayer::beforeFrame() {
  const TrainController* train = TrainController::inst();
  const GameController* game = GameController::inst();
  // A button pressed this frame: the finger is busy until it is lifted there.
  if (!train || !game || releaseAt_) return {};
  if (train->challenge) return tapForTheChallenge();
  if (tapping_) {  // the challenge ended with the finger down: lift it first
    tapping_ = false;
    challengeTapStep_ = 0;
    return {false};
  }
  if (holding_) {
    if (--holdLeft_ > 0) return {};
    holding_ = false;
    return {false};
  }
  if (!waitingForLaunch(*train, *game)) return {};
  // Farther than any launch can go: the hold with the most charge.
  const float target = endRun ? train->distanceTraveled + 1e6f : aim(*train);
  if (target < 0) return {};
  // The press charges in its own frame and every held frame after it; the release frame launches.
  ++presses_;
  holdLeft_ = missEvery > 0 && presses_ % missEvery == 0 ? 0 : holdFor(*train, target - train->distanceTraveled);
  if (holdLeft_ == 0) return {true, false};
  holding_ = true;
  return {true};
}

AutoPlayer::GameOverAnswer AutoPlayer::answerGameOver() {
  if (releaseAt_) {
    Input::pointerUp(*releaseAt_);
    releaseAt_.reset();
    return GameOverAnswer::None;
  }
  GameController* game = GameController::inst();
  if (!game) return GameOverAnswer::None;
  World& world = game->gameObject().world();
  // The house ads, when they are the scene's ad service (both found through the world's lookups,
  // which keep their answers: no cast in every frame).
  HouseAds* house = world.system<HouseAds>();
  if (house && house == AdService::find(world) && house->showing()) {
    if (house->showingKind() == HouseAdKind::Interstitial && house->closable()) house->requestClose();
    return GameOverAnswer::None;
  }
  const AdRewardsManager* rewards = AdRewardsManager::inst();
  if (const CoinsReward* offer = rewards ? rewards->shownCoinsReward() : nullptr) {
    const Transform* watch = offer->gameObject().transform().find("watchButton");
    press(watch ? &watch->gameObject() : nullptr);
    return GameOverAnswer::None;
  }
  if (answerChallenge(*game) || buyPowerupForAHardPiece(world)) return GameOverAnswer::None;
  if (game->GameStatus() != StatusMW::GAMEOVER || restarted_.get() == game) return GameOverAnswer::None;
  const GameUIController* ui = GameUIController::inst();
  const GameObject* screen = ui ? ui->GameIsOverUI.get() : nullptr;
  if (!screen || !screen->activeInHierarchy()) return GameOverAnswer::None;
  if (press(ui->watchAdButton.get())) return GameOverAnswer::Continued;
  restarted_ = game;  // the new run starts once the scene has loaded again
  if (instead && instead(*game)) return GameOverAnswer::WentElsewhere;
  // The game-over card's button, pressed as a player presses it, so the run's record hears the
  // restart where a player's would be.
  const Transform* restart = screen->transform().find("restartButton");
  if (!press(restart ? &restart->gameObject() : nullptr)) game->invokeRestart();
  return GameOverAnswer::Restarted;
}

std::vector<bool> AutoPlayer::tapForTheChallenge() {
  const int at = challengeTapStep_++ % (challengesStarted_ % 2 == 0 ? kSlowTapPeriod : kTapPeriod);
  if (at == 0) {
    tapping_ = true;
    return {true};
  }
  if (at == kTapHold) {
    tapping_ = false;
    return {false};
  }
  return {};
}

// The game shows its challenge panels on its canvas, so the player looks there rather than all
// over the scene in every frame (a search that would cost a sixth of the whole run).
bool AutoPlayer::answerChallenge(const GameController& game) {
  if (tapping_) return false;  // a button press would be lost under the held finger
  const GameObject* canvas = game.canvasPrefab.get();
  if (!canvas || !canvas->activeInHierarchy()) return false;
  for (const auto& child : canvas->children()) {
    GameObject* panel = child.get();
    if (panel->isDestroyed() || !panel->activeSelf() || !panel->compareTag(tag::kChallenge)) continue;
    for (const ChallengeAnswer& answer : kChallengeAnswers) {
      if (panel->name() != answer.panel) continue;
      const Transform* button = panel->transform().find(answer.button);
      if (!press(button ? &button->gameObject() : nullptr)) continue;
      // Each panel counts once, however often its button must be pressed.
      if (answered_.get() != panel) {
        challengesWon_ += answer.outcome > 0;
        challengesLost_ += answer.outcome < 0;
        if (std::string_view(answer.button) == "goButton") {
          ++challengesStarted_;
          challengeTapStep_ = 0;
        }
        answered_ = panel;
      }
      return true;
    }
  }
  return false;
}

PowerupShop* AutoPlayer::powerupShop(World& world) {
  if (!shop_.get()) shop_ = world.findObjectOfType<PowerupShop>();
  return shop_.get();
}

bool AutoPlayer::buyPowerupForAHardPiece(World& world) {
  if (holding_ || !TrainController::inst()) return false;
  // A hard piece: its barricade stands earlier than the piece's end.
  const GameDifficultyController* difficulty = GameDifficultyController::inst();
  if (!difficulty || difficulty->currentTrackLength >= 1.0f) return false;
  PowerupShop* shop = powerupShop(world);
  if (!shop) return false;
  // Mostly the cheap magnet, every fifth time the jump, so a long run sees both.
  const bool jumpFirst = powerupsBought_ % 5 == 4;
  for (PowerupShop::Powerup p : {jumpFirst ? PowerupShop::Jump : PowerupShop::Magnet,
                                 jumpFirst ? PowerupShop::Magnet : PowerupShop::Jump}) {
    if (!shop->canBuy(p)) continue;
    const Button* button = shop->buttons[p].get();
    if (press(button ? &button->gameObject() : nullptr)) {
      ++powerupsBought_;
      return true;
    }
  }
  return false;
}

// A press on the first button at or under `buttonObject` where the player sees it, when it is shown.
bool AutoPlayer::press(const GameObject* buttonObject) {
  const bool shown = buttonObject && buttonObject->activeInHierarchy();
  const Button* button = shown ? buttonObject->getComponentInChildren<Button>() : nullptr;
  const Canvas* canvas = button ? button->canvas() : nullptr;
  if (!canvas) return false;
  const Vec2 pixel = button->placed().centre * canvas->scaleFactor();
  Input::pointerDown(pixel);
  releaseAt_ = pixel;
  return true;
}

}  // namespace rc
