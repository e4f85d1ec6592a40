#pragma once
// AutoPlayer: a player for soak runs, benchmarks and demos. It watches the train like a player
// watches the screen and uses only a player's inputs — it presses, holds for a number of physics
// steps, and releases — choosing the hold so that the train comes to rest among the coins, short
// of the barricade.
//
// During a challenge it taps steadily: five times a second, which wins, and in every second
// challenge twice a second, which loses.
//
//   AutoPlayer player;
//   while (running) {
//     for (bool down : player.beforeFrame()) down ? Input::pointerDown(p) : Input::pointerUp(p);
//     world.advance(World::kFixedStep);
//   }
//
// The aim is the middle of the stretch where the engine's box touches the nearest coin ahead but
// not the barricade. The hold is found by replaying the launch rules (the swinging charge, the
// launch speed, the steady slow-down) for every hold the swing allows and keeping the one whose
// rest point lies closest to the aim.

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace rc {

class GameController;
class GameObject;
class PowerupShop;
class TrainController;
class World;

class AutoPlayer {
 public:
  /// Where on the piece the engine should come to rest, as a path time before the end of the
  /// playable piece (the coins lie at 0.125 and 0.05 before it, the barricade at it).
  float aimBeforeEnd = 0.1f;
  /// Every missEvery-th launch goes off with no charge, far short of the coins, so a soak run
  /// meets game overs and continues too (0: never).
  int missEvery = 0;
  /// The next launch goes as far as the swing allows, past the barricade: the run ends in a crash,
  /// as a player ends it who wants to spend the coins (`--lootbox`).
  bool endRun = false;
  /// The pointer events (true: down, false: up) to feed before this frame, in order.
  std::vector<bool> beforeFrame();
  /// The rest point along the engine's path to aim for (the middle of the safe stretch), or a
  /// negative value when the piece shows no coin ahead.
  static float aim(const TrainController& train);
  /// Physics steps to hold for a rest point `distance` along the path, given the train's tuning.
  static int holdFor(const TrainController& train, float distance);

  /// At a game over, when set: asked instead of starting a new run; true when the player went
  /// elsewhere (the lootbox, `--lootbox`), whose visit ends in a new game scene.
  std::function<bool(GameController&)> instead;

  /// What the player did about an offer or a game over.
  enum class GameOverAnswer { None, Continued, Restarted, WentElsewhere };
  /// Called before each frame's presses. The player watches every ad offered: it presses the coins
  /// offer's WATCH AD; it takes every challenge offered (ACCEPT, GO, then DOUBLE IT or KEEP IT),
  /// tapping five times a second, and every second one twice a second, which loses it;
  /// before a launch on a hard piece (its barricade stands early) it buys the magnet (every fifth
  /// time the jump) when it can afford one; and at a game over it waits for the game-over screen,
  /// then presses its continue button when it is offered or else starts a new run (or does
  /// `instead`). A rewarded card runs out by itself;
  /// an interstitial card is closed as soon as it can be. A button press goes down in this frame
  /// and up in the next one, at the button.
  GameOverAnswer answerGameOver();

  int presses() const { return presses_; }
  /// Challenges the player won and lost, and power-ups it bought.
  int challengesWon() const { return challengesWon_; }
  int challengesLost() const { return challengesLost_; }
  int powerupsBought() const { return powerupsBought_; }

 private:
  bool press(const GameObject* buttonObject);
  bool answerChallenge(const GameController& game);
  bool buyPowerupForAHardPiece(World& world);
  PowerupShop* powerupShop(World& world);
  std::vector<bool> tapForTheChallenge();

  Handle<GameController> restarted_;
  std::optional<Vec2> releaseAt_;
  bool holding_ = false;
  int holdLeft_ = 0;
  int presses_ = 0;
  int challengesWon_ = 0;
  int challengesLost_ = 0;
  int challengesStarted_ = 0;
  int powerupsBought_ = 0;
  int challengeTapStep_ = 0;
  bool tapping_ = false;
  Handle<GameObject> answered_;
  // The run's shop, found once per game scene: a search of the whole scene every frame would
  // cost more than the rest of the frame.
  Handle<PowerupShop> shop_;
};

}  // namespace rc
