/*
 * Builds the cloud account's widgets under the pause screen and wires them to the components that
 * run them. buildAccountScreens is the way in: it adds the account panel, then one hidden object
 * per form, and hands both form objects to the GameUIController, whose methods the panel and form
 * buttons call. Each form carries a helper component that holds plain pointers to its fields,
 * notices and loading plate, so those objects must stay alive as long as the helper uses them.
 * Positions share one coordinate space, centred on x 540 with y growing upwards.
 */
#include "scenes/AccountScreens.h"

#include "game/flow/GameUIController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/cloud/LoginHelper.h"
#include "services/cloud/RegisterHelper.h"
#include "services/cloud/UserSessionHelper.h"
#include "scenes/UiKit.h"

namespace rc {
namespace {

// What both forms say when the service could not be reached or failed.
constexpr const char* kServiceFailed = "The cloud service could not be reached or failed. Please try again later.";

using namespace palette;

constexpr const char* kError = "#ff6b6b";
// Form rows stand 180 apart (1400, 1220, 1040), so a height of 110 leaves 70 between fields for a
// notice.
constexpr Vec2 kFieldSize{820, 110};

// Widgets that must appear and vanish together hang on one group, so a single setActive on it
// switches them all; `active` decides what shows before any helper acts.
GameObject& group(GameObject& parent, const char* name, bool active) {
  GameObject& object = parent.addChild(name);
  object.setActive(active);
  return object;
}

InputField& addField(GameObject& parent, const char* name, const char* placeholder, float y, bool masked) {
  auto& field = parent.addChild(name).addComponent<InputField>();
  field.position = {540, y};
  field.size = kFieldSize;
  field.placeholder = placeholder;
  field.password = masked;
  field.fontSize = 44;
  // The unmasked fields here are the e-mail ones, so an address stops at 254 characters and a
  // password at 256.
  field.characterLimit = masked ? 256 : 254;
  field.textColor = colour(kInk);
  return field;
}

// A notice under a field or above a button: hidden until the cloud client has something to say.
Text& addNotice(GameObject& parent, const char* name, const char* text, float y, const char* tint = kError) {
  Text& notice = addLabel(parent, name, text, {540, y}, 34, colour(tint), true);
  notice.size = {860, 90};
  // Only the notice's own object is switched off. A notice built with fixed text just needs
  // switching on, while one built with "" also needs its text set.
  notice.gameObject().setActive(false);
  return notice;
}

// Plate and label share one inactive group, so the helper needs just this one pointer to show or
// hide both. The plate is added first because later children are drawn over earlier ones.
GameObject& addLoading(GameObject& parent, const char* text, float y) {
  GameObject& loading = group(parent, "loading", false);
  addPanel(loading, "plate", {540, y}, {620, 80}, withAlpha(kInk, 0.9f), 40);
  addLabel(loading, "text", text, {540, y}, 38, colour(kCoinGold), true);
  return loading;
}

// The card a form sits on, over the dimmed pause screen (it takes every touch).
void addCard(GameObject& form, const char* title) {
  // The shade has to come first: added after the card, it would dim the card as well.
  addShade(form, 0.85f);
  addPanel(form, "card", {540, 1040}, {960, 1240}, withAlpha(kInk, 0.97f), 60);
  addLabel(form, "title", title, {540, 1560}, 76, colour(kPaper), true);
}

// The link runs one way and stores b's address, so a ring needs a closing call: email to password,
// password to confirm, confirm back to email.
void chain(InputField& a, InputField& b) { a.next = &b; }

void buildRegisterForm(GameObject& screen, GameUIController& ui) {
  auto& helper = screen.addComponent<RegisterHelper>();
  addCard(screen, "CREATE ACCOUNT");
  // The inputs get a group of their own, apart from the shade and card on `screen`, so the form
  // can give way to formRegisterDone while the card stays behind both.
  GameObject& form = group(screen, "formRegister", true);
  InputField& email = addField(form, "email", "E-mail", 1400, false);
  helper.registerErrorEmail = &addNotice(form, "registerErrorEmail", "", 1318);
  InputField& password = addField(form, "password", "Password (at least 8 characters)", 1220, true);
  helper.registerErrorPassword = &addNotice(form, "registerErrorPassword", "", 1138);
  InputField& confirm = addField(form, "password_confirmation", "Password again", 1040, true);
  helper.registerErrorUser =
      &addNotice(form, "registerErrorUser", "Please check what is marked, and type the same password twice.", 940);
  // It shares the spot at y 940 with registerErrorUser, so the two would overlap if both were
  // shown at once.
  helper.registerErrorServer = &addNotice(form, "registerErrorServer", kServiceFailed, 940);
  chain(email, password);
  chain(password, confirm);
  chain(confirm, email);
  Button& send = clicky(addButton(form, "registerButton", "REGISTER", {540, 810}, {560, 140}, colour(kGood), 56));
  send.onClick.attach(&helper, &RegisterHelper::Register);
  // Submitting from any of the three fields takes the same path as the REGISTER button.
  for (InputField* field : {&email, &password, &confirm}) field->onSubmit.attach(&helper, &RegisterHelper::Register);
  Button& back = clicky(addButton(form, "backButton", "BACK", {540, 530}, {400, 110}, withAlpha(kPaper, 0.2f), 44));
  back.onClick.attach(&ui, &GameUIController::gamePause);
  // The plate covers y 640 to 720, between the REGISTER and BACK buttons. The listeners above were
  // given the helper's address, so pointers stored in it from here on are still seen when a click
  // comes.
  helper.loading = &addLoading(form, "CREATING YOUR ACCOUNT...", 680);
  helper.email = &email;
  helper.password = &password;
  helper.password_confirmation = &confirm;
  helper.formRegister = &form;

  // The done panel starts hidden on the same card; its OK calls gamePause, just as BACK does.
  GameObject& done = group(screen, "formRegisterDone", false);
  addLabel(done, "done", "WELCOME ABOARD!", {540, 1300}, 64, colour(kCoinGold), true);
  Text& text = addLabel(done, "text", "Your account is ready and you are logged in. Your progress is saved online after every run.",
                        {540, 1120}, 40, colour(kPaper));
  text.size = {820, 200};
  Button& ok = clicky(addButton(done, "okButton", "OK", {540, 850}, {400, 140}, colour(kGood), 56));
  ok.onClick.attach(&ui, &GameUIController::gamePause);
  helper.formRegisterDone = &done;
}

// Works like the registration form but without a done panel, so the widgets hang directly on
// `screen` with no group between. A refused password has no notice of its own: loginErrorUser
// speaks for both fields.
void buildLoginForm(GameObject& screen, GameUIController& ui) {
  auto& helper = screen.addComponent<LoginHelper>();
  addCard(screen, "LOG IN");
  InputField& email = addField(screen, "email", "E-mail", 1400, false);
  helper.loginErrorEmail = &addNotice(screen, "loginErrorEmail", "", 1318);
  InputField& password = addField(screen, "password", "Password", 1220, true);
  helper.loginErrorUser =
      &addNotice(screen, "loginErrorUser", "The e-mail or the password was not accepted.", 1120);
  helper.loginErrorServer = &addNotice(screen, "loginErrorServer", kServiceFailed, 1120);
  chain(email, password);
  chain(password, email);
  Button& send = clicky(addButton(screen, "loginButton", "LOG IN", {540, 980}, {560, 140}, colour(kGood), 56));
  send.onClick.attach(&helper, &LoginHelper::Login);
  for (InputField* field : {&email, &password}) field->onSubmit.attach(&helper, &LoginHelper::Login);
  Button& back = clicky(addButton(screen, "backButton", "BACK", {540, 700}, {400, 110}, withAlpha(kPaper, 0.2f), 44));
  back.onClick.attach(&ui, &GameUIController::gamePause);
  helper.loading = &addLoading(screen, "LOGGING IN...", 850);
  helper.email = &email;
  helper.password = &password;
}

void buildAccountPanel(GameObject& pause, GameUIController& ui) {
  GameObject& panel = pause.addChild("accountPanel");
  // The session component sits on the panel itself and not in either group, so switching a group
  // off leaves the component's own object active.
  auto& session = panel.addComponent<UserSessionHelper>();
  addPanel(panel, "plate", {540, 690}, {900, 330}, withAlpha(kInk, 0.85f), 50);

  GameObject& out = group(panel, "grpNotLoggedIn", true);
  addLabel(out, "title", "CLOUD SAVE", {540, 800}, 44, colour(kCoinGold), true);
  addLabel(out, "text", "Keep your progress on every computer", {540, 740}, 34, withAlpha(kPaper, 0.85f));
  Button& login = clicky(addButton(out, "loginButton", "LOG IN", {330, 630}, {380, 120}, colour(kAccent), 44));
  login.onClick.attach(&ui, &GameUIController::cloudLogin);
  Button& join = clicky(addButton(out, "registerButton", "REGISTER", {750, 630}, {380, 120}, colour(kAccent), 44));
  join.onClick.attach(&ui, &GameUIController::cloudRegister);
  session.grpNotLoggedIn = &out;

  // Both groups use the same area of the plate, so just one may be active at a time; the panel
  // starts as logged out, and txtEmail stays empty until it is given an address.
  GameObject& in = group(panel, "grpLoggedIn", false);
  addLabel(in, "title", "LOGGED IN AS", {540, 800}, 36, withAlpha(kPaper, 0.85f), true);
  Text& email = addLabel(in, "txtEmail", "", {540, 735}, 44, colour(kCoinGold), true);
  email.size = {860, 70};
  Button& logout = clicky(addButton(in, "logoutButton", "LOG OUT", {540, 625}, {400, 120}, withAlpha(kPaper, 0.25f), 44));
  logout.onClick.attach(&session, &UserSessionHelper::Logout);
  session.grpLoggedIn = &in;
  session.txtEmail = &email;
}

}  // namespace

// The forms come after the panel, so they are drawn over it and take the pointer first.
void buildAccountScreens(GameObject& pause, GameUIController& ui) {
  buildAccountPanel(pause, ui);
  // The object is inactive before anything is added to it, so the form stays out of sight until it
  // is switched on.
  GameObject& registration = group(pause, "CloudRegisterUI", false);
  buildRegisterForm(registration, ui);
  ui.CloudRegisterUI = &registration;
  GameObject& login = group(pause, "CloudLoginUI", false);
  buildLoginForm(login, ui);
  ui.CloudLoginUI = &login;
}

}  // namespace rc
