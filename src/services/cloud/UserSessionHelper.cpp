#include "services/cloud/UserSessionHelper.h"

#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "services/cloud/CloudHandler.h"
#include "services/cloud/FormParts.h"
#include "services/cloud/LoginHelper.h"
#include "services/cloud/RegisterHelper.h"

namespace rc {

void UserSessionHelper::start() {
  const CloudHandler* cloud = CloudHandler::inst();
  if (cloud && cloud->cloudSavingActive()) UpdateUserStatusInPause();
}

void UserSessionHelper::Logout() {
  if (CloudHandler* cloud = CloudHandler::inst()) cloud->EndSession();
  if (RegisterHelper* form = RegisterHelper::inst()) form->ResetRegistrationForm();
  if (LoginHelper* form = LoginHelper::inst()) form->ResetLoginForm();
  log::info("logout");
  UpdateUserStatusInPause();
}

void UserSessionHelper::UpdateUserStatusInPause() {
  const CloudHandler* cloud = CloudHandler::inst();
  const bool loggedIn = cloud && cloud->HasApiToken();
  setShown(grpLoggedIn, loggedIn);
  if (loggedIn) {
    // The token outlived the e-mail address (a damaged prefs.json): the account is still this
    // player's, only its address is not known here.
    const std::string& email = cloud->UserEmail();
    if (Text* text = txtEmail.get()) text->text = email.empty() || email == "null" ? "(address not known)" : email;
  }
  setShown(grpNotLoggedIn, !loggedIn);
}

}  // namespace rc
