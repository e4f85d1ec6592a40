#pragma once
// skinChanger2: the collection screen. Before its first frame it lays every theme's showcase in a
// row under its object — the owned themes first, Common to Legendary in the order they were won,
// then the rest, Common to Legendary — with the theme in use in view; `WorldHandler` then travels
// along the row (`movementStep` units a second, in physics steps) to bring the chosen model to
// the viewing spot. The texts follow the model in view: name, rarity, coins, and "SELECT" (owned)
// or "NOT OWNED" on the button, and the light takes the theme's colour.
//
//   auto& screen = row.addComponent<skinChanger2>();
//   screen.WorldHandler = &row;
//   rightArrow.onClick.attach(&screen, &skinChanger2::next);
//   select.onClick.attach(&screen, &skinChanger2::buy);   // owned: into use, back to the game
//
// Each step of the row moves `posun` along x and z: model i stands at (−5i, 0, 5i) under the row.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace rc {

class Button;
class Text;

class skinChanger2 : public Component {
 public:
  Handle<GameObject> loadingScreen;
  /// The object moved to bring a model to the viewing spot (this object or one above it).
  Handle<GameObject> WorldHandler;
  /// Speed of the row in units per second.
  float movementStep = 0.1f;
  /// Index of the model in view.
  float aktivniChild = 0;
  Handle<Button> buyBtn;
  Handle<Text> nazev;
  Handle<Text> buyButtonText;
  Handle<Text> rarity;
  Handle<Text> coins;
  /// The object whose Light takes the theme's colour.
  Handle<GameObject> sceneLight;
  /// The object with the menu (ToGameScene) that takes the player back after a choice.
  Handle<GameObject> dolniMenu;

  void next();
  void prev();
  /// The theme in view goes into use (saved) if it is owned, and the game scene loads.
  void buy();
  void goToLootbox();
  void goToGame();
  void updatujUI();
  /// Whether the theme in view is owned.
  bool uzToMam();
  void setRarity();
  void setLightning();

  /// True while the row travels to its target.
  bool moving() const { return moving_; }
  /// Id of the theme in view.
  int idZobrazeneho() const { return idZobrazeneho_; }

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void buildRow();
  void showModel(int index);
  void leave(int scene);
  int childCount() const;

  bool moving_ = false;
  Vec3 targetPosition{0.0f};
  float posun = 5;
  int idZobrazeneho_ = 0;
  int xpos = 0;
  int ypos = 0;
  int zpos = 0;
  bool leaving_ = false;
};

}  // namespace rc
