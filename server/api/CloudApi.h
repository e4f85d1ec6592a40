#pragma once
// The service's HTTP calls: the three the game's cloud client makes (register, login, store), the
// leaderboard's two, a health check and the public leaderboard page. Every answer is JSON with a
// `message` when something is refused; nothing of a body, a password or a token is logged or kept
// in the clear.
//
//   CloudApi api(store, hasher, ApiSettings{});
//   api.install(server);
//
// Routes and replies:
//   POST /api/register        {email, password, password_confirmation, content} -> {email, message, token}
//   POST /api/login           {email, password}          -> {email, token}
//   POST /api/store/velnor    Bearer, {content}          -> {message: "uploaded"|"fetch_me", content}
//   POST /api/leaderboards/leaderboard  Bearer, {score}  -> {message, score, rank}
//   GET  /api/leaderboards/leaderboard?limit=N            -> {entries: [{rank, name, score}], me}
//   GET  /api/health                                      -> {status, database}
//   GET  /                                                -> HTML

#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>

#include "api/LoginLimiter.h"
#include "api/TopScoresCache.h"
#include "auth/PasswordHasher.h"
#include "store/CloudStore.h"

namespace rc::cloud {

struct ApiSettings {
  std::int64_t tokenLifetimeSeconds = 180LL * 24 * 3600;  ///< how long a token lets its holder in
  std::int64_t failureWindowSeconds = 15 * 60;            ///< window of the login limit
  std::int64_t maxFailures = 5;                           ///< failed logins allowed within the window
  std::size_t maxContentBytes = 64 * 1024;                ///< largest progress snapshot kept
  std::string databaseKind;                               ///< "sqlite" or "postgresql", for the health check
  bool trustForwardedFor = false;  ///< behind a load balancer: the client is the last X-Forwarded-For entry
};

class CloudApi {
 public:
  CloudApi(CloudStore& store, PasswordHasher& hasher, ApiSettings settings);

  /// Adds the routes and the JSON answers to errors of the HTTP layer (404, 413, 500, ...).
  void install(httplib::Server& server);

 private:
  void registerAccount(const httplib::Request& request, httplib::Response& response);
  void login(const httplib::Request& request, httplib::Response& response);
  void storeProgress(const httplib::Request& request, httplib::Response& response);
  void submitScore(const httplib::Request& request, httplib::Response& response);
  void leaderboard(const httplib::Request& request, httplib::Response& response);
  void health(const httplib::Request& request, httplib::Response& response);
  void page(const httplib::Request& request, httplib::Response& response);

  /// The address the login limit counts for this request.
  std::string clientAddress(const httplib::Request& request) const;
  /// The account of a valid bearer token in the Authorization header.
  std::optional<std::int64_t> bearerAccount(const httplib::Request& request);
  /// A new token for the account, as sent to the client, with its stored hash.
  std::pair<std::string, NewToken> issueToken(std::int64_t now) const;

  CloudStore& store_;
  PasswordHasher& hasher_;
  ApiSettings settings_;
  LoginLimiter limiter_;
  TopScoresCache topScores_;
};

}  // namespace rc::cloud
