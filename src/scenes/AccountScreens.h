#pragma once
// AccountScreens: the cloud account's parts of the pause screen — the account panel with its two
// groups, the registration form with its done panel, and the login form.
//
//   buildAccountPanel(pauseScreen, ui);   // the forms go into ui.CloudRegisterUI / ui.CloudLoginUI

namespace rc {

class GameObject;
class GameUIController;

/// Adds the account panel to `pause` and fills the two form screens of `ui` (which must exist).
void buildAccountScreens(GameObject& pause, GameUIController& ui);

}  // namespace rc
