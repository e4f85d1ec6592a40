#pragma once
// DolniMenu (the lower menu): the bottom bar of the game scene's menu and of the collection
// screen, with buttons for the game, the collection and the lootbox. A button shows the loading
// picture at once, plays "click_1", waits 0.33 s and then loads its scene; before the game scene
// is loaded the object "GameController" is destroyed.
//
//   auto& menu = bar.addComponent<DolniMenu>();
//   menu.loadingScreen = &loading;
//   lootboxButton.onClick.attach(&menu, &DolniMenu::GoToLootbox);
//
// One change per visit: a second press while the loading picture shows changes nothing.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "skins/ToGameScene.h"

namespace rc {

class DolniMenu : public Component, public ToGameScene {
 public:
  /// Shown while the next scene loads.
  Handle<GameObject> loadingScreen;

  void GoToGame() override;
  void GoToCollection();
  void GoToLootbox();
  /// The development skin cycle of the live game controller; plays "click_1".
  void ChangeSkin();
  /// Destroys "GameController" first when `scene` is the game scene, then loads `scene`.
  void goToScene(int scene);

 private:
  void change(int scene);
  Routine waitForScene(int scene);

  bool changing_ = false;
};

}  // namespace rc
