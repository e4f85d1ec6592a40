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
    if (Text* text = txtEmail.get()) text->text = cloud->UserEmail();
  }
  setShown(grpNotLoggedIn, !loggedIn);
}

}  // namespace rc
