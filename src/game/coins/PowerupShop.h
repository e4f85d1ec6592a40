#pragma once
// PowerupShop: the three power-up buttons of a run — jump, smooth, magnet — shown while the train
// waits for a launch. Each is bought with coins at its price, at most once per piece; a purchase
// is checked first, then charged and saved at once, then takes effect, so coins are never taken
// for an effect that cannot happen (a game over, a scene change, a smooth already running, a level
// object without its hand-made track). A button the player cannot afford is greyed out.
//
//   auto& shop = bar.addComponent<PowerupShop>();
//   shop.buttons[PowerupShop::Jump] = &jumpButton;    // its onClick calls shop.buy(Jump)
//   shop.magnetZone = &trainMagnet;                   // inactive until a magnet is bought
//
// The magnet switches the train's magnet zone on for the piece it was bought on: the piece's coins
// fly to the train once the zone reaches them. The smooth power-up holds the launch back until its
// track is laid again and the piece has its new coins.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Button;

class PowerupShop : public Component {
 public:
  enum Powerup { Jump = 0, Smooth = 1, Magnet = 2 };
  static constexpr int kPowerupCount = 3;
  /// Prices in coins (scene data; the README lists them).
  std::array<int, kPowerupCount> prices{150, 20, 30};
  /// The buttons, dimmed when their power-up cannot be bought.
  std::array<Handle<Button>, kPowerupCount> buttons;
  /// The row of buttons, shown only while the train waits for a launch.
  Handle<GameObject> bar;
  /// The train's magnet zone (tagged "magnet"), switched on by the magnet power-up.
  Handle<GameObject> magnetZone;

  /// Whether `p` can be bought now; `why` (when given) says what stands in the way.
  bool canBuy(Powerup p, std::string* why = nullptr) const;
  /// Buys `p`: charges its price, saves, and starts it. False (with a warning, nothing charged)
  /// when it cannot be bought now.
  bool buy(Powerup p);

 protected:
  void update() override;

 private:
  bool waitingForLaunch(std::string* why) const;
  void startPowerup(Powerup p);
  int level() const;

  std::array<int, kPowerupCount> usedOnLevel_{-1, -1, -1};
  int magnetLevel_ = -1;
  bool holdingLaunch_ = false;
};

}  // namespace rc
