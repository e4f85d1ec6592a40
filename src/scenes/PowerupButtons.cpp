#include "scenes/PowerupButtons.h"

#include <string>

#include "game/coins/GamePowerupsController.h"
#include "game/coins/PowerupShop.h"
#include "game/flow/PowerupEvents.h"
#include "game/flow/RunInputs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "scenes/CoinTemplates.h"
#include "scenes/UiKit.h"

namespace rc {
namespace {

using namespace palette;

struct ButtonLook {
  const char* name;
  const char* action;  // the click's name in a run's record
  const char* label;
  float y;
  const char* colour;
};

constexpr ButtonLook kLooks[PowerupShop::kPowerupCount]{
    // Faces dark or light enough that their labels read at 4.5:1 or better.
    {"jumpButton", "jump", "JUMP", 1020, "#1e70d8"},
    {"smoothButton", "smooth", "SMOOTH", 860, "#2ed573"},
    {"magnetButton", "magnet", "MAGNET", 700, "#d63031"},
};
// A column at the right edge, over the grass beside the waiting train: clear of the train, the
// track running up the screen, the charge bar and the menu's title.
constexpr float kColumnX = 930;
constexpr Vec2 kButtonSize{290, 130};

}  // namespace

PowerupShop& addPowerups(World& world, GameObject& holder, GameObject& engine, PowerupEvents& events) {
  auto& powerups = world.createObject("GamePowerupsController").addComponent<GamePowerupsController>();
  events.SmoothPowerup.attach(&powerups, &GamePowerupsController::startSmoothPowerUp);
  GameObject* magnet = instantiate(magnetZoneTemplate(), &engine);
  if (magnet) magnet->setActive(false);

  // The shop stays active to show and hide its row.
  auto& shop = holder.addComponent<PowerupShop>();
  shop.magnetZone = magnet;
  GameObject& row = holder.addChild("PowerupBar");
  row.setActive(false);
  shop.bar = &row;
  for (int p = 0; p < PowerupShop::kPowerupCount; ++p) {
    const ButtonLook& look = kLooks[p];
    const std::string label = std::string(look.label) + " " + std::to_string(shop.prices[p]);
    Button& button = addButton(row, look.name, label, {kColumnX, look.y}, kButtonSize, colour(look.colour), 36);
    button.onClick.attach(&shop, [&shop, p] { shop.buy(static_cast<PowerupShop::Powerup>(p)); });
    RunInputs::recordClicks(button, look.action);
    shop.buttons[p] = &button;
  }
  return shop;
}

}  // namespace rc
