#pragma once
// AutoShopper: the autoplayer's visits to the lootbox (`--autoplay --lootbox`). After a game over,
// while the player can pay for a box, it goes to the lootbox screen, opens boxes one after another
// (waiting out each roll and pressing OK), and goes back to the game when the coins run short or
// every theme is owned — through the screens' own buttons, so soak runs cover the scene changes
// and the lootbox.
//
//   AutoShopper shopper;
//   if (gameOver && !shopper.visit(*game)) game->invokeRestart();   // once per game over
//   shopper.beforeFrame(world);                                     // every frame
//   shopper.boxesOpened();

namespace rc {

class GameController;
class World;

class AutoShopper {
 public:
  /// After a game over: goes to the lootbox and returns true when a box can be bought (then the
  /// run is not restarted; the visit ends in a new game scene).
  bool visit(GameController& game);
  /// True while a box could be bought (coins enough, a theme left to win): the autoplayer then
  /// ends its run to go shopping.
  bool wantsToShop() const;
  /// Acts on the lootbox screen, when it is the scene.
  void beforeFrame(World& world);
  int boxesOpened() const { return boxes_; }
  /// Distinct themes the player owns.
  static int themesOwned();

 private:
  bool everythingOwned_ = false;
  int boxes_ = 0;
};

}  // namespace rc
