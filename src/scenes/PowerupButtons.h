#pragma once
// PowerupButtons: the game scene's power-ups — the controller, the train's magnet zone (off until
// a magnet is bought) and the row of three buttons over the running HUD, each with its price.
//
//   addPowerups(world, canvas, engine, powerupEvents);   // after the canvas and the train exist

namespace rc {

class GameObject;
class PowerupShop;
class PowerupEvents;
class World;

/// Creates "GamePowerupsController", a magnet zone under `engine` and, under `canvas`, the shop
/// with its buttons "jumpButton", "smoothButton" and "magnetButton"; the smooth power-up's
/// routine listens to `events`' SmoothPowerup.
PowerupShop& addPowerups(World& world, GameObject& canvas, GameObject& engine, PowerupEvents& events);

}  // namespace rc
