#pragma once
// RegisterHelper: the registration form of the pause screen. It reads its three fields for the
// cloud client and shows what the client reports back: the loading indicator, the service's first
// message per field with the general refusal notice, the server notice, or the done panel.
//
//   registerButton.onClick.attach(&form, &RegisterHelper::Register);
//   // later, from CloudHandler: RegisterHelper::inst()->ShowErrorsUser();
//
// A scene singleton; every field but `inst` is set by the scene.

#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"

namespace rc {

class InputField;
class Text;

class RegisterHelper : public SceneSingleton<RegisterHelper> {
 public:
  Handle<InputField> email;
  Handle<InputField> password;
  Handle<InputField> password_confirmation;
  Handle<Text> registerErrorUser;
  Handle<Text> registerErrorServer;
  Handle<Text> registerErrorEmail;
  Handle<Text> registerErrorPassword;
  Handle<GameObject> formRegister;
  Handle<GameObject> formRegisterDone;
  Handle<GameObject> loading;

  /// The register button: sends the three texts as typed.
  void Register();
  void StartLoading();
  void StopLoading();
  /// The general refusal notice and the first message about the e-mail and about the password.
  void ShowErrorsUser();
  /// Only the server notice.
  void ShowErrorsServer();
  /// Turns the form into the done panel; the password fields are emptied.
  void RegistrationSuccessfull();
  /// The empty form again, no notices.
  void ResetRegistrationForm();

 protected:
  void awake() override { claimInstance(); }

 private:
  void hideErrors();
};

}  // namespace rc
