/*
 * Keeps the player's session with the cloud service and carries the registration, login, logout
 * and store calls to it. awake loads the settings first and the credentials after them, because
 * the switch decides whether they are read at all. Requests leave through send, which ties each
 * one to the member function that takes its reply; that function updates the token, the account
 * forms and the progress store. The text "null" stands for logged out in both the token and the
 * e-mail. The store calls share storeInFlight_ and storeWanted_, which stored clears before it
 * starts a follow-up.
 */
#include "services/cloud/CloudHandler.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/Preferences.h"
#include "progress/ProgressData.h"
#include "progress/ProgressHandler.h"
#include "services/cloud/CloudGameLink.h"
#include "services/cloud/GameService.h"
#include "services/cloud/LoginHelper.h"
#include "services/cloud/RegisterHelper.h"
#include "services/cloud/UserSessionHelper.h"
#include "shared/CloudWire.h"

namespace rc {
namespace {

namespace wire = shared::wire;

constexpr const char* kTokenKey = "vn_token";
constexpr const char* kEmailKey = "vn_email";
constexpr std::size_t kMaxTokenBytes = 4096;
// Registering and logging in hash the password with argon2id on the service, which takes several
// seconds on a busy machine: with the store's 3 s limit the form said "could not be reached" while
// the service had made the account or the token. Those two calls wait this long instead.
constexpr long kAccountCallTimeoutMs = 15000;
// Reply bodies go to the log cut to this length, one line each.
constexpr std::size_t kLoggedBodyBytes = 400;

// A function-local static is built on first use, so the override can be set before a client
// exists.
std::string& urlOverride() {
  static std::string url;
  return url;
}

// A token goes into a header line: visible ASCII only, no spaces, and not the logged-out text.
bool usableToken(std::string_view token) {
  if (token.empty() || token == "null" || token.size() > kMaxTokenBytes) return false;
  // Bytes from 0x80 up fail whether char is signed or not: as negative values they miss the lower
  // bound, as positive ones the upper.
  return std::all_of(token.begin(), token.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// Looser than the token check, as spaces and UTF-8 pass. The cast matters: byte 0xC3 is 195 here,
// but as a signed char it would be -61 and count as a control character.
bool usableEmail(std::string_view email) {
  if (email.empty()) return false;
  return std::none_of(email.begin(), email.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// A reply body as one log line: control characters blanked, cut to a readable length.
std::string loggable(std::string_view body) {
  // A body of 1000 bytes gives 400 and then "...", 403 in all; one of exactly 400 stays whole.
  std::string line(body.substr(0, kLoggedBodyBytes));
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  if (body.size() > kLoggedBodyBytes) line += "...";
  return line;
}

// What a failed call logs: the reply body, or why no reply came.
std::string failureText(const HttpReply& reply) {
  return reply.error.empty() ? loggable(reply.body) : reply.error;
}

}  // namespace

// Read in takeSettings, which runs from awake, so it has to be set before the client wakes to have
// an effect.
void CloudHandler::setBaseUrlOverride(std::string url) { urlOverride() = std::move(url); }

std::string CloudHandler::baseUrlOverride() { return urlOverride(); }

void CloudHandler::awake() {
  // An instance that does not get the claim stops here with null prefs_, credentials_ and http_,
  // which is why later methods test some of these pointers.
  if (!claimPersistent()) return;
  prefs_ = std::make_unique<Preferences>(Preferences::Def{});
  CredentialStore::Def where;
  where.backend = credentialBackend;
  credentials_ = std::make_unique<CredentialStore>(where);
  http_ = gameObject().world().system<HttpClient>();
  takeSettings();
  // With the switch off the stored token is left unread, so HasApiToken stays false even if an
  // earlier run saved one.
  if (cloudSavingActive_) CheckApiToken();
  if (ProgressHandler* store = ProgressHandler::inst()) store->setCloud(this);
  startGameService();
}

// The leaderboard lives on the same service; it reports scores with the logged-in player's token.
void CloudHandler::startGameService() {
  GameService* service = gameObject().world().system<GameService>();
  if (!service) return;
  // Runs after takeSettings, so the address has lost its trailing slashes, or is empty if it was
  // refused. The callback finds the client and its token anew at each call, so a later login or
  // logout is seen; an empty string means no usable token.
  service->configure(baseUrl, [] {
    const CloudHandler* cloud = inst();
    return cloud && cloud->HasApiToken() && usableToken(cloud->ApiToken()) ? cloud->ApiToken() : std::string();
  });
  service->initialise();
}

void CloudHandler::onDestroy() {
  if (ProgressHandler* store = ProgressHandler::inst()) store->clearCloud(this);
}

// The address: the command line's, else the scene's, else the preferences'. The switch: the
// preferences' "cloudSavingActive" ("true" / "false"), on by default when there is an address.
void CloudHandler::takeSettings() {
  if (!urlOverride().empty()) {
    baseUrl = urlOverride();
  } else if (baseUrl.empty()) {
    baseUrl = prefs_->getString("baseUrl", "");
  }
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
  // Only the exact text "true" turns saving on. With an address and no stored value the default
  // "true" applies; a stored "1" means off.
  cloudSavingActive_ = prefs_->getString("cloudSavingActive", baseUrl.empty() ? "false" : "true") == "true";
  if (baseUrl.empty()) {
    cloudSavingActive_ = false;
    log::info("Cloud: no service address is set; the cloud account is off");
    return;
  }
  if (std::string missing = HttpClient::unavailable(); !missing.empty()) {
    log::warn("Cloud: no web calls can be made: {}; the cloud account is off", missing);
    // An empty baseUrl also makes send answer locally instead of making a web call.
    baseUrl.clear();
    cloudSavingActive_ = false;
    return;
  }
  // The address is not logged: a refused one may hold a password.
  if (std::string why = HttpClient::refusal(baseUrl); !why.empty()) {
    log::warn("Cloud: the service address is refused ({}); the cloud account is off", why);
    baseUrl.clear();
    cloudSavingActive_ = false;
    return;
  }
  if (!http_) {
    log::warn("Cloud: this game has no HTTP client; the cloud account is off");
    cloudSavingActive_ = false;
    return;
  }
  log::info("Cloud: service {}, cloud saving {}", baseUrl, cloudSavingActive_ ? "on" : "off");
}

void CloudHandler::CheckApiToken() {
  // A missing entry and a stored "null" both come out as logged out.
  const std::string token = credentials_ ? credentials_->get(kTokenKey).value_or("null") : "null";
  _hasApiToken = token != "null";
  if (!_hasApiToken) {
    _apiToken = "null";
    _userEmail = "null";
    log::info("User not logged in!");
    return;
  }
  _apiToken = token;
  _userEmail = prefs_->getString(kEmailKey, "null");
  log::info("User is logged in as {}", _userEmail);
}

// The token goes first: if it cannot be stored, the e-mail and the fields in memory keep their old
// values. CheckApiToken then reads the pair back, so memory follows what was stored.
bool CloudHandler::SetApiTokenAndEmail(const std::string& token, const std::string& email) {
  if (!credentials_ || !credentials_->set(kTokenKey, token)) return false;
  prefs_->setString(kEmailKey, email);
  CheckApiToken();
  return true;
}

// Clears the stored values first and lets CheckApiToken bring the fields in line with them; the
// other order would read the old token again.
void CloudHandler::TryLogout() {
  if (prefs_) prefs_->deleteKey(kEmailKey);
  if (credentials_) credentials_->remove(kTokenKey);
  CheckApiToken();
}

void CloudHandler::EndSession() {
  // The header gets its own copy of the token, so this must come before TryLogout, which resets
  // _apiToken to "null".
  if (_hasApiToken) send(std::string(wire::kLogoutPath), "Bearer " + _apiToken, "{}", &CloudHandler::sessionEnded);
  TryLogout();
}

void CloudHandler::sessionEnded(const HttpReply& reply, const std::string&) {
  if (reply.ok()) {
    log::info("Cloud: the service ended the session");
  } else {
    // The token is forgotten here either way; an unreachable service lets it expire.
    log::info("Cloud: the service could not end the session (status {})", reply.status);
  }
}

std::string CloudHandler::snapshotJson() const {
  const ProgressHandler* store = ProgressHandler::inst();
  // Without a live progress store the snapshot is that of a default ProgressData.
  return store ? ProgressData(*store).MakeJson() : ProgressData().MakeJson();
}

// Every call goes out with "Accept: application/json"; a store also carries the bearer token it
// was made for, and its reply is matched against that token.
void CloudHandler::send(const std::string& path, std::string authorization, std::string body,
                        void (CloudHandler::*handler)(const HttpReply&, const std::string&), std::string token,
                        long timeoutMs) {
  HttpRequest request{.url = baseUrl + path, .body = std::move(body), .timeoutMs = timeoutMs};
  if (!authorization.empty()) request.headers.emplace_back("Authorization", std::move(authorization));
  request.headers.emplace_back("Accept", "application/json");
  // The reply may come after this object is gone; the handle then gives null and the reply is
  // dropped, where a captured this would dangle.
  Handle<CloudHandler> self(this);
  auto done = [self, handler, token = std::move(token)](const HttpReply& reply) {
    if (CloudHandler* cloud = self.get()) (cloud->*handler)(reply, token);
  };
  if (!http_ || baseUrl.empty()) {
    // Here the handler runs before send returns, with status 0 and an error text. Callers must
    // therefore set their state before they call send.
    done(HttpReply{0, "", "the cloud service is not set up"});
    return;
  }
  http_->send(std::move(request), std::move(done));
}

// ---------------------------------------------------------------------------------------------
// Registration

void CloudHandler::TryRegister(const std::string& email, const std::string& password,
                               const std::string& password_confirmation) {
  // The loading state begun here is ended in registered, on success and on failure alike.
  if (RegisterHelper* form = RegisterHelper::inst()) form->StartLoading();
  RegisterRequest request{email, password, password_confirmation, snapshotJson()};
  send(std::string(wire::kRegisterPath), "", request.toJson(), &CloudHandler::registered, "", kAccountCallTimeoutMs);
}

// The snapshot went out with the request, so no store follows a registration, unlike a login. The
// token has to be usable and saved before any screen hears of success.
void CloudHandler::registered(const HttpReply& reply, const std::string&) {
  if (reply.ok()) {
    std::optional<RegisterResponse> body = RegisterResponse::fromJson(reply.body);
    if (!body || !usableToken(body->token) || !usableEmail(body->email)) {
      registerFailed("the reply holds no usable token and e-mail");
    } else if (!SetApiTokenAndEmail(body->token, body->email)) {
      registerFailed("the token could not be stored on this machine");
    } else {
      if (RegisterHelper* form = RegisterHelper::inst()) form->RegistrationSuccessfull();
      if (UserSessionHelper* panel = UserSessionHelper::inst()) panel->UpdateUserStatusInPause();
      if (RegisterHelper* form = RegisterHelper::inst()) form->StopLoading();
      log::info("Registration Success!");
      return;
    }
  } else if (reply.status == 422) {
    if (std::optional<rc::RegisterCatchResponse> refused = rc::RegisterCatchResponse::fromJson(reply.body)) {
      // Kept before the form is told, so RegisterCatchResponse() already holds this refusal when
      // ShowErrorsUser runs.
      _registerCatchResponse = std::move(*refused);
      log::info("Cloud: the registration was refused: {}", loggable(reply.body));
      if (RegisterHelper* form = RegisterHelper::inst()) form->ShowErrorsUser();
    } else {
      registerFailed("a refusal that cannot be read: " + loggable(reply.body));
    }
  } else {
    registerFailed(failureText(reply));
  }
  if (RegisterHelper* form = RegisterHelper::inst()) form->StopLoading();
}

// Leaves the loading state alone, since registered stops it after this returns; loginFailed has to
// stop it itself.
void CloudHandler::registerFailed(const std::string& reason) {
  log::warn("Register failed, there is a problem on our side, we are sorry");
  log::warn("Cloud: the registration failed: {}", reason);
  if (RegisterHelper* form = RegisterHelper::inst()) form->ShowErrorsServer();
}

// ---------------------------------------------------------------------------------------------
// Login

void CloudHandler::TryLogin(const std::string& email, const std::string& password) {
  if (LoginHelper* form = LoginHelper::inst()) form->StartLoading();
  send(std::string(wire::kLoginPath), "", LoginRequest{email, password}.toJson(), &CloudHandler::loggedIn, "", kAccountCallTimeoutMs);
}

// A member the reply lacks is read as an empty string, so a success reply without a token fails
// usableToken and ends in loginFailed.
void CloudHandler::loggedIn(const HttpReply& reply, const std::string&) {
  if (reply.ok()) {
    std::optional<LoginResponse> body = LoginResponse::fromJson(reply.body);
    if (!body || !usableToken(body->token) || !usableEmail(body->email)) {
      loginFailed("the reply holds no usable token and e-mail");
    } else if (!SetApiTokenAndEmail(body->token, body->email)) {
      loginFailed("the token could not be stored on this machine");
    } else {
      if (UserSessionHelper* panel = UserSessionHelper::inst()) panel->UpdateUserStatusInPause();
      if (game_) game_->cloudLoginSucceeded();
      if (LoginHelper* form = LoginHelper::inst()) {
        form->StopLoading();
        form->ClearPassword();
      }
      log::info("Login Success!");
      // Comes after the new token is in place. If a store for an earlier login is still out, this
      // only sets storeWanted_; stored drops that old reply and then sends one with the new token.
      TryStore();
    }
    return;
  }
  if (reply.status == 422) {
    if (std::optional<rc::LoginCatchResponse> refused = rc::LoginCatchResponse::fromJson(reply.body)) {
      _loginCatchResponse = std::move(*refused);
      if (LoginHelper* form = LoginHelper::inst()) {
        form->ShowErrorsUser();
        form->StopLoading();
      }
      log::info("Cloud: the login was refused: {}", loggable(reply.body));
      return;
    }
    loginFailed("a refusal that cannot be read: " + loggable(reply.body));
    return;
  }
  loginFailed(failureText(reply));
}

void CloudHandler::loginFailed(const std::string& reason) {
  log::warn("Login failed: {}", reason);
  if (LoginHelper* form = LoginHelper::inst()) {
    form->ShowErrorsServer();
    form->StopLoading();
  }
}

// ---------------------------------------------------------------------------------------------
// Store

void CloudHandler::TryStore() {
  // Requests made meanwhile merge: with one store out, three more calls set the same flag and lead
  // to one follow-up.
  if (storeInFlight_) {
    storeWanted_ = true;  // sent when the store in flight completes, with the progress of then
    return;
  }
  // The logged-out text "null" fails this test too, so a call without a login takes the same path
  // as a 401 in stored.
  if (!usableToken(_apiToken)) {
    log::warn("Cloud: the stored token cannot be sent; logging out");
    if (ProgressHandler* store = ProgressHandler::inst()) {
      store->CloudUnauthorized();
    } else {
      TryLogout();
    }
    if (UserSessionHelper* panel = UserSessionHelper::inst()) panel->UpdateUserStatusInPause();
    return;
  }
  // Must be set before send: with no client or address, stored runs inside that call and clears
  // the flag, and setting it afterwards would block later stores.
  storeInFlight_ = true;
  send(std::string(wire::kStorePath), "Bearer " + _apiToken, StoreRequest{snapshotJson()}.toJson(), &CloudHandler::stored, _apiToken);
}

void CloudHandler::stored(const HttpReply& reply, const std::string& token) {
  // Cleared before the progress store is told anything, so a TryStore from one of its callbacks
  // can go out at once.
  storeInFlight_ = false;
  const std::string address = baseUrl + std::string(wire::kStorePath);
  // If the player logs out and in again while a store is out, the old reply carries the old token.
  // Acting on it could log out the new session on a 401 or hand it a snapshot fetched for the
  // earlier one.
  if (!_hasApiToken || token != _apiToken) {
    log::info("Cloud: a store reply for an earlier login was dropped");
    if (!storeWanted_) endSync();
  } else if (reply.ok()) {
    if (std::optional<StoreResponse> body = StoreResponse::fromJson(reply.body)) {
      storeReplied(*body);
    } else {
      storeFailed("the store reply cannot be read: " + loggable(reply.body), address);
    }
  } else if (reply.status == 401) {
    if (ProgressHandler* store = ProgressHandler::inst()) {
      store->CloudUnauthorized();
    } else {
      TryLogout();
    }
    // The panel must not go on saying "logged in" for a player who is not.
    if (UserSessionHelper* panel = UserSessionHelper::inst()) panel->UpdateUserStatusInPause();
  } else {
    storeFailed(failureText(reply), address);
    log::warn("Cloud: the store failed with status {}", reply.status);
  }
  if (storeWanted_) {
    // Reset before TryStore: when send answers at once, stored runs again inside that call, and a
    // flag still set would make the two call each other without end. The token is checked because
    // the reply just handled may have logged the player out.
    storeWanted_ = false;
    if (_hasApiToken) TryStore();
  }
}

// The two known messages go to the progress store and do nothing when none is live; any other has
// no callback there, so the sync is ended here.
void CloudHandler::storeReplied(const StoreResponse& reply) {
  ProgressHandler* store = ProgressHandler::inst();
  if (reply.message == wire::kFetchMe) {
    if (store) store->CloudFetchData(reply.content);
  } else if (reply.message == wire::kUploaded) {
    if (store) store->CloudUploadedData();
  } else {
    log::warn("Cloud: unexpected store reply \"{}\"; ignored", loggable(reply.message));
    endSync();
  }
}

// The address is passed on as well as logged; the reason goes to the log alone.
void CloudHandler::storeFailed(const std::string& reason, const std::string& address) {
  if (ProgressHandler* store = ProgressHandler::inst()) store->CloudServerError(address);
  log::warn("Cloud: the store to {} failed: {}", address, reason);
}

void CloudHandler::endSync() {
  if (game_) game_->cloudSyncEnded();
}

}  // namespace rc
