#pragma once
// MenuHelper: menu buttons that change the scene at once — the loading picture, then the target
// scene in the background — without a wait, a sound or removing a game controller.
//
//   helper.loadingScreen = &loading;
//   shopButton.onClick.attach(&helper, &MenuHelper::goToShop);

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class MenuHelper : public Component {
 public:
  Handle<GameObject> loadingScreen;

  /// The collection screen.
  void goToShop();
  void goToLootbox();
  void goToGameScene();

 private:
  void load(int scene);
};

}  // namespace rc
