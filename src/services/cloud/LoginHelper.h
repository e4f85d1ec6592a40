#pragma once
// LoginHelper: the login form of the pause screen. It reads its two fields for the cloud client and
// shows what the client reports back: the loading indicator, the service's message with the
// general refusal notice, or the server notice.
//
//   loginButton.onClick.attach(&form, &LoginHelper::Login);
//
// A scene singleton; every field but `inst` is set by the scene.

#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"

namespace rc {

class InputField;
class Text;

class LoginHelper : public SceneSingleton<LoginHelper> {
 public:
  Handle<InputField> email;
  Handle<InputField> password;
  Handle<Text> loginErrorUser;
  Handle<Text> loginErrorServer;
  /// The first message about the e-mail or, when there is one, about the password.
  Handle<Text> loginErrorEmail;
  Handle<GameObject> loading;

  /// The login button: sends the two texts as typed.
  void Login();
  void StartLoading();
  void StopLoading();
  void ShowErrorsUser();
  void ShowErrorsServer();
  /// After a successful login: the password is not kept in the form.
  void ClearPassword();
  /// Empty fields, no notices.
  void ResetLoginForm();

 protected:
  void awake() override { claimInstance(); }

 private:
  void hideErrors();
};

}  // namespace rc
