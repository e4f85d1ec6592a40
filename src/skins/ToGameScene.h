#pragma once
// ToGameScene: what the collection screen needs of the menu that takes the player back to the
// game after a theme is chosen. The bottom menu bar of the game flow implements it; the screen
// finds it on the scene object it is given, so nothing here depends on the game flow.

namespace rc {

class ToGameScene {
 public:
  /// Shows the loading picture and loads the game scene.
  virtual void GoToGame() = 0;

 protected:
  ~ToGameScene() = default;
};

}  // namespace rc
