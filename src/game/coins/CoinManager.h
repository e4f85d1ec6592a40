#pragma once
// CoinManager: places the coins and the barricade at the end of each new track piece, removes
// coins, and books every pickup into the progress store (saved at once).
//
//   CoinManager::inst()->generateCoins();             // after a piece with coins was built
//   CoinManager::inst()->makeCoin(path, L - 0.05f, 0.1f, false, nullptr);   // the challenge coin
//   CoinManager::inst()->coinPick(other.compareTag("bigCoin"));             // the train touched a coin
//
// Times along a piece are path times of its engine path (0 its start, 1 its end, wrapping past
// either end); the playable piece ends at `currentTrackLength` of the difficulty controller, where
// the barricade stands, with the coins just in front of it. On every `levelForBigCoin`-th level the
// last coin is a big coin paying `odmeny[tier - 1]` (the last entry past the table).

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"

namespace rc {

class GameEvents;
class GameController;
class GameDifficultyController;
class TrackPathHolder;

class CoinManager : public SceneSingleton<CoinManager> {
 public:
  /// Height of every coin above the path.
  static constexpr float kCoinLift = 0.1f;
  /// The last level that gets the extra early coin, and whose plain coins pay 1.
  static constexpr int kLastEasyLevel = 14;

  // Scene data.
  Handle<rc::GameEvents> GameEvents;
  Handle<rc::GameController> GameController;
  Handle<rc::GameDifficultyController> GameDifficultyController;
  /// Parent of every coin and barricade of the current piece (Czech: holder).
  Handle<GameObject> hol;
  Template coin;
  Template bigCoin;
  Template barikada;
  Template BigCoinPopUp;
  int levelForBigCoin = 10;
  /// Big-coin values, one per tier of `levelForBigCoin` levels (Czech: rewards).
  std::vector<int> odmeny;

  /// Places the coins and the barricade of the newest piece (the paths manager's current path).
  void generateCoins();
  /// Places one coin on `pc` at path time `time`, `y` above it, under `movingHolder` (none: `hol`).
  GameObject* makeCoin(const TrackPathHolder& pc, float time, float y, bool big, GameObject* movingHolder);
  /// Destroys every coin and big coin of the scene; barricades stay.
  void destroyCoins();
  /// Books one pickup: pays it (a plain coin during a challenge wins the challenge instead),
  /// counts it for the piece and the combo, saves, and redraws the HUD.
  void coinPick(bool bigCoin);
  /// What a big coin pays on the current level.
  int bigCoinValue() const;

 protected:
  void awake() override { claimInstance(); }

 private:
  int level() const;
  bool bigCoinLevel(int level) const;
  void placeBarricade(const TrackPathHolder& path, float time);
  int payPlainCoin(rc::GameController* controller);
};

}  // namespace rc
