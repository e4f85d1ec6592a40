#include "services/cloud/LoginHelper.h"

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/cloud/CloudHandler.h"
#include "services/cloud/FormParts.h"

namespace rc {

// A press while a login is on its way is ignored: its answer is what the form waits for.
void LoginHelper::Login() {
  if (shown(loading)) return;
  if (CloudHandler* cloud = CloudHandler::inst()) cloud->TryLogin(fieldText(email), fieldText(password));
}

// A new attempt: what the last one was told goes, so only this attempt's answer shows.
void LoginHelper::StartLoading() {
  hideErrors();
  setShown(loading, true);
}
void LoginHelper::StopLoading() { setShown(loading, false); }

void LoginHelper::hideErrors() {
  setShown(loginErrorUser, false);
  setShown(loginErrorEmail, false);
  setShown(loginErrorServer, false);
}

// The login form has one message text: a password message replaces an e-mail message.
void LoginHelper::ShowErrorsUser() {
  hideErrors();
  const CloudHandler* cloud = CloudHandler::inst();
  // The old notices are already hidden by now, so without a client the form is left with no
  // notice.
  if (!cloud) return;
  const ErrorsLogin& errors = cloud->LoginCatchResponse().errors;
  showFirst(loginErrorEmail, errors.email);
  showFirst(loginErrorEmail, errors.password);
  setShown(loginErrorUser, true);
}

void LoginHelper::ShowErrorsServer() {
  hideErrors();
  setShown(loginErrorServer, true);
}

void LoginHelper::ClearPassword() { clearField(password); }

void LoginHelper::ResetLoginForm() {
  hideErrors();
  clearField(email);
  clearField(password);
}

}  // namespace rc
