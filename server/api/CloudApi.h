#pragma once
// The service's HTTP calls: the three the game's cloud client makes (register, login, store), the
// leaderboard's two, a health check and the public leaderboard page. Every answer is JSON with a
// `message` when something is refused; nothing of a body, a password or a token is logged or kept
// in the clear.
//
//   CloudApi api(store, hasher, ApiSettings{});
//   api.install(router);
//
// Routes and replies:
//   POST /api/register        {email, password, password_confirmation, content} -> {email, message, token}
//   POST /api/login           {email, password}          -> {email, token}
//   POST /api/store/velnor    Bearer, {content}          -> {message: "uploaded"|"fetch_me", content}
//   POST /api/leaderboards/leaderboard  Bearer, {score}  -> {message, score, rank}
//   GET  /api/leaderboards/leaderboard?limit=N            -> {entries: [{rank, name, score}], me}
//   GET  /api/health      liveness, no database            -> {status: "ok", database}
//   GET  /api/ready       readiness, pings the database    -> {status: "ready", database}; 503
//   GET  /                                                -> HTML

#include <cstdint>
#include <optional>
#include <string>

#include "api/LoginLimiter.h"
#include "api/TopScoresCache.h"
#include "auth/PasswordHasher.h"
#include "http/Router.h"
#include "store/CloudStore.h"

namespace rc::cloud {

struct ApiSettings {
  std::int64_t tokenLifetimeSeconds = 180LL * 24 * 3600;  ///< how long a token lets its holder in
  std::int64_t failureWindowSeconds = 15 * 60;            ///< window of the login limit
  std::int64_t maxFailures = 5;                           ///< failed logins allowed within the window
  std::size_t maxContentBytes = 64 * 1024;                ///< largest progress snapshot kept
  std::string databaseKind;                               ///< "sqlite" or "postgresql", for the health check
};

class CloudApi {
 public:
  CloudApi(CloudStore& store, PasswordHasher& hasher, ApiSettings settings);

  /// Adds the routes, and turns what a handler throws into an answer (database busy: 503).
  void install(Router& router);

 private:
  void registerAccount(const HttpRequest& request, HttpResponse& response);
  void login(const HttpRequest& request, HttpResponse& response);
  void storeProgress(const HttpRequest& request, HttpResponse& response);
  void submitScore(const HttpRequest& request, HttpResponse& response);
  void leaderboard(const HttpRequest& request, HttpResponse& response);
  void health(const HttpRequest& request, HttpResponse& response);
  void ready(const HttpRequest& request, HttpResponse& response);
  void page(const HttpRequest& request, HttpResponse& response);

  /// The account of a valid bearer token in the Authorization header.
  std::optional<std::int64_t> bearerAccount(const HttpRequest& request);
  /// A new token for the account, as sent to the client, with its stored hash.
  std::pair<std::string, NewToken> issueToken(std::int64_t now) const;

  CloudStore& store_;
  PasswordHasher& hasher_;
  ApiSettings settings_;
  LoginLimiter limiter_;
  TopScoresCache topScores_;
};

}  // namespace rc::cloud
