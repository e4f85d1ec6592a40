#include "services/cloud/RegisterHelper.h"

#include "platform/log/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/cloud/CloudHandler.h"
#include "services/cloud/FormParts.h"

namespace rc {

// A press while a registration is on its way is ignored: a second one would find the e-mail taken
// by the first and show that as the answer.
void RegisterHelper::Register() {
  if (shown(loading)) return;
  if (CloudHandler* cloud = CloudHandler::inst()) {
    cloud->TryRegister(fieldText(email), fieldText(password), fieldText(password_confirmation));
  }
  log::info("klik register");
}

// A new attempt: what the last one was told goes, so only this attempt's answer shows.
void RegisterHelper::StartLoading() {
  hideErrors();
  setShown(loading, true);
}
void RegisterHelper::StopLoading() { setShown(loading, false); }

void RegisterHelper::hideErrors() {
  setShown(registerErrorUser, false);
  setShown(registerErrorPassword, false);
  setShown(registerErrorEmail, false);
  setShown(registerErrorServer, false);
}

void RegisterHelper::ShowErrorsUser() {
  hideErrors();
  const CloudHandler* cloud = CloudHandler::inst();
  if (!cloud) return;
  const Errors& errors = cloud->RegisterCatchResponse().errors;
  showFirst(registerErrorEmail, errors.email);
  showFirst(registerErrorPassword, errors.password);
  setShown(registerErrorUser, true);
}

void RegisterHelper::ShowErrorsServer() {
  hideErrors();
  setShown(registerErrorServer, true);
}

void RegisterHelper::RegistrationSuccessfull() {
  setShown(formRegister, false);
  setShown(formRegisterDone, true);
  // Only the two password fields are emptied here; the e-mail stays in its field until
  // ResetRegistrationForm.
  clearField(password);
  clearField(password_confirmation);
}

void RegisterHelper::ResetRegistrationForm() {
  setShown(formRegister, true);
  setShown(formRegisterDone, false);
  // Clears notices as well, since a reset may follow a refused attempt.
  hideErrors();
  clearField(email);
  clearField(password);
  clearField(password_confirmation);
}

}  // namespace rc
