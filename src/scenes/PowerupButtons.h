#pragma once
// PowerupButtons: the game scene's power-ups — the controller, the train's magnet zone (off until
// a magnet is bought) and the row of three buttons over the running HUD, each with its price.
//
//   addPowerups(world, powerupsHolder, engine, powerupEvents);   // after the canvas and the train exist

namespace rc {

class GameObject;
class PowerupShop;
class PowerupEvents;
class World;

/// Creates "GamePowerupsController", a magnet zone under `engine` and, on `holder` (the canvas's
/// "Powerups", drawn over the running HUD and under the pause screen and every card), the shop
/// with its buttons "jumpButton", "smoothButton" and "magnetButton"; the smooth power-up's
/// routine listens to `events`' SmoothPowerup.
PowerupShop& addPowerups(World& world, GameObject& holder, GameObject& engine, PowerupEvents& events);

}  // namespace rc
