#pragma once
// The last step of every scene change of the game scene and its menus: before the game scene is
// loaded again, the object named "GameController" goes first, so the old controller's routines
// and listeners end with the old scene; then the target replaces the current scene (at once once
// the controller is gone, so the rest of the old scene never runs without it).
//
//   co_await WaitForSeconds{kSceneChangeDelay};     // the click sound and the loading picture first
//   loadSceneReplacing(gameObject().world(), scene);

namespace rc {

class World;

/// Seconds the scene-change buttons wait before the load, so their click sound and the loading
/// picture show first.
inline constexpr float kSceneChangeDelay = 0.33f;

/// Destroys "GameController" (when there is one) if `scene` is the game scene and replaces the
/// current scene with `scene` at the end of this frame; otherwise loads `scene` in the background,
/// replacing the current one a frame later.
void loadSceneReplacing(World& world, int scene);

}  // namespace rc
