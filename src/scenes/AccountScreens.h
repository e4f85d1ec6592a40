#pragma once
// AccountScreens: the cloud account's parts of the pause screen — the account panel with its two
// groups, the registration form with its done panel, and the login form.
//
//   buildAccountScreens(pauseScreen, ui);   // the forms are ui.CloudRegisterUI / ui.CloudLoginUI

namespace rc {

class GameObject;
class GameUIController;

/// Adds the account panel and the two (hidden) form screens to `pause`, and sets them in `ui`.
void buildAccountScreens(GameObject& pause, GameUIController& ui);

}  // namespace rc
