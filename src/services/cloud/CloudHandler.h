#pragma once
// CloudHandler: the one client of the cloud service — the stored credentials, the register, login
// and store calls, and where each result goes (the account screens, the progress store).
//
//   CloudHandler* cloud = CloudHandler::inst();
//   cloud->TryLogin(email.text, password.text);    // returns at once; the reply comes in a later frame
//   if (cloud->cloudSavingActive() && cloud->HasApiToken()) cloud->TryStore();
//   cloud->TryLogout();                             // forgets "vn_token" and "vn_email"
//
// A persistent singleton. At awake it takes its settings: `baseUrl` (the command line's override,
// else the scene's value, else "baseUrl" in the preferences) and `cloudSavingActive` (the
// preferences' "cloudSavingActive", on by default when a URL is set); an address the HTTP client
// refuses (not https://, plain http:// to another machine, a user name or password) turns the cloud
// off with one log line. With the switch on it reads the stored credentials, and it registers
// itself with the progress store.
//
// Replies are handled whatever scene is loaded: the data work (the token stored, a fetched snapshot
// adopted, a logout after a 401) always happens; the account screens and the game are told only
// while they are live. A success reply counts only with a usable token and e-mail. At most one store
// is in flight: one asked for meanwhile follows when the first completes, with a fresh snapshot, and
// a store reply for a token that is no longer the current one is dropped. Tokens and passwords
// never reach the log.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Singleton.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/Preferences.h"
#include "progress/ProgressCloud.h"
#include "services/cloud/CloudRecords.h"

namespace rc {

class CloudGameLink;
class HttpClient;
struct HttpReply;

class CloudHandler : public PersistentSingleton<CloudHandler>, public ProgressCloud {
 public:
  // Scene data.
  /// Scheme and host of the service, no trailing slash; empty takes the preferences' "baseUrl".
  std::string baseUrl;
  /// Where the token is kept (tests use the private file).
  CredentialStore::Backend credentialBackend = CredentialStore::Backend::Automatic;

  /// The address given on the command line (--cloud-url) wins over every other for this run;
  /// "" removes it.
  static void setBaseUrlOverride(std::string url);
  /// The address set by setBaseUrlOverride ("" when none).
  static std::string baseUrlOverride();

  /// The master switch of the cloud features.
  bool cloudSavingActive() const override { return cloudSavingActive_; }
  bool HasApiToken() const override { return _hasApiToken; }
  /// The bearer token, or "null" while logged out.
  const std::string& ApiToken() const { return _apiToken; }
  /// The e-mail address of the logged-in user, or "null".
  const std::string& UserEmail() const { return _userEmail; }
  /// The validation reply of the last registration refused with 422.
  const rc::RegisterCatchResponse& RegisterCatchResponse() const { return _registerCatchResponse; }
  /// The validation reply of the last login refused with 422.
  const rc::LoginCatchResponse& LoginCatchResponse() const { return _loginCatchResponse; }

  /// Re-reads the stored credentials into HasApiToken, ApiToken and UserEmail.
  void CheckApiToken();
  /// Stores the token and the e-mail, then CheckApiToken; false (nothing changed) when the token
  /// could not be stored.
  bool SetApiTokenAndEmail(const std::string& token, const std::string& email);
  void TryRegister(const std::string& email, const std::string& password, const std::string& password_confirmation);
  void TryLogin(const std::string& email, const std::string& password);
  void TryLogout() override;
  /// The LOG OUT of the account panel: asks the service to end this session ("POST /api/logout"
  /// with the token; its answer is only logged), then forgets the credentials here at once
  /// (TryLogout), whether or not the service is reachable.
  void EndSession();
  void TryStore() override;

  /// The running game's link (see CloudGameLink); no reference is kept past clearGame.
  void setGame(CloudGameLink* game) { game_ = game; }
  void clearGame(CloudGameLink* game) {
    if (game_ == game) game_ = nullptr;
  }
  /// True while a store call is in flight.
  bool storing() const { return storeInFlight_; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void takeSettings();
  void startGameService();
  void send(const std::string& path, std::string authorization, std::string body,
            void (CloudHandler::*handler)(const HttpReply&, const std::string&), std::string token = "",
            long timeoutMs = 0);
  void registered(const HttpReply& reply, const std::string&);
  void registerFailed(const std::string& reason);
  void loggedIn(const HttpReply& reply, const std::string&);
  void loginFailed(const std::string& reason);
  void stored(const HttpReply& reply, const std::string& token);
  void sessionEnded(const HttpReply& reply, const std::string&);
  void storeFailed(const std::string& reason, const std::string& address);
  void storeReplied(const StoreResponse& reply);
  void endSync();
  std::string snapshotJson() const;

  bool cloudSavingActive_ = false;
  bool _hasApiToken = false;
  std::string _apiToken = "null";
  std::string _userEmail = "null";
  rc::RegisterCatchResponse _registerCatchResponse;
  rc::LoginCatchResponse _loginCatchResponse;

  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<CredentialStore> credentials_;
  HttpClient* http_ = nullptr;
  CloudGameLink* game_ = nullptr;
  bool storeInFlight_ = false;
  bool storeWanted_ = false;
};

}  // namespace rc
