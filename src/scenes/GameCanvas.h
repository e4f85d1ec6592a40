#pragma once
// The game scene's canvas: touch surface, top bar, menu overlay, running HUD, pause screen,
// game-over screen, loading screen. Builds the objects, fills GameUIController's fields and wires
// the buttons to the game controller.

namespace rc {

class GameObject;
class GameController;
class GameUIController;

/// Builds every screen under `canvasObject` (which gets the Canvas and the GameUIController), with
/// the empty "Powerups" holder in its place for the power-ups' row.
GameUIController& buildGameCanvas(GameObject& canvasObject, GameController& game);

}  // namespace rc
