#pragma once
// UserSessionHelper: the account panel of the pause screen — the logged-in group with the e-mail
// address and the logout button, or the group that offers login and registration.
//
//   logoutButton.onClick.attach(&panel, &UserSessionHelper::Logout);
//
// A scene singleton; every field but `inst` is set by the scene. It sets itself once before its
// first frame when cloud saving is on, and again whenever the cloud client reports a login.

#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"

namespace rc {

class Text;

class UserSessionHelper : public SceneSingleton<UserSessionHelper> {
 public:
  Handle<GameObject> grpLoggedIn;
  Handle<GameObject> grpNotLoggedIn;
  Handle<Text> txtEmail;

  /// Logs out, empties both forms, shows the logged-out group.
  void Logout();
  /// Shows the group that fits the login state.
  void UpdateUserStatusInPause();

 protected:
  void awake() override { claimInstance(); }
  void start() override;
};

}  // namespace rc
