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
//   GET  /api/leaderboards/leaderboard?limit=N            -> {entries: [{rank, name, score, run}], me}
//   (a score reaches the board only as a verified run's: runs/RunsApi.h takes the POST)
//   POST /api/logout          Bearer                     -> {message}   this session ends
//   POST /api/logout-all      Bearer                     -> {message}   every session of the account ends
//   POST /api/password        Bearer, {current_password, password, password_confirmation}
//                                                        -> {message}   every other session ends
//   DELETE /api/account       Bearer, {password}         -> {message}   account, snapshot and score gone
//   GET  /api/health      liveness, no database            -> {status: "ok", database}
//   GET  /api/ready       readiness, pings the database    -> {status: "ready", database}; 503
//   GET  /                                                -> HTML: today's daily board and the all-time one

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "api/LoginLimiter.h"
#include "api/TopScoresCache.h"
#include "auth/PasswordHasher.h"
#include "http/Router.h"
#include "store/CloudStore.h"
#include "web/LeaderboardPage.h"

namespace rc::cloud {

class Metrics;

/// A logged-in request: the account and the stored hash of the token it came with.
struct Session {
  std::int64_t account = 0;
  std::string tokenHash;
};

struct ApiSettings {
  std::int64_t tokenLifetimeSeconds = 180LL * 24 * 3600;  ///< how long a token lets its holder in
  LimitSettings limits;                                   ///< of logins and registrations
  std::size_t maxContentBytes = 64 * 1024;                ///< largest progress snapshot kept
  std::string databaseKind;                               ///< "sqlite" or "postgresql", for the health check
  bool linkToGame = false;                                ///< the page at / links to the web build at /play
};

class CloudApi {
 public:
  CloudApi(CloudStore& store, PasswordHasher& hasher, ApiSettings settings);

  /// Adds the routes, and turns what a handler throws into an answer (database busy: 503).
  void install(Router& router);

  /// Counts refusals by a limit there (kept by reference; set before serving).
  void observe(Metrics& metrics) { metrics_ = &metrics; }
  /// The account of a valid bearer token in the Authorization header.
  std::optional<std::int64_t> bearerAccount(const HttpRequest& request);
  /// A verified run raised an account's best to `score`: the board's top is read again if it shows.
  void scoreRaised(std::int64_t score) { topScores_.noteScore(score); }
  /// The page at / shows today's daily board too, as `today` reads its best `limit` entries.
  void showDailyOnPage(std::function<DailyOnPage(std::int64_t limit)> today) { dailyOnPage_ = std::move(today); }

 private:
  void registerAccount(const HttpRequest& request, HttpResponse& response);
  void login(const HttpRequest& request, HttpResponse& response);
  void storeProgress(const HttpRequest& request, HttpResponse& response);
  void leaderboard(const HttpRequest& request, HttpResponse& response);
  void logout(const HttpRequest& request, HttpResponse& response);
  void logoutAll(const HttpRequest& request, HttpResponse& response);
  void changePassword(const HttpRequest& request, HttpResponse& response);
  void deleteAccount(const HttpRequest& request, HttpResponse& response);
  void health(const HttpRequest& request, HttpResponse& response);
  void ready(const HttpRequest& request, HttpResponse& response);
  void page(const HttpRequest& request, HttpResponse& response);

  /// The session of a valid bearer token in the Authorization header.
  std::optional<Session> bearerSession(const HttpRequest& request);
  /// Checks an account's password under the login limit; an answer already written (429, 422, 503)
  /// when it is not right.
  bool passwordConfirmed(const HttpRequest& request, HttpResponse& response, std::int64_t account,
                         const std::string& password, const char* field);
  void countRefusal(const char* reason);
  /// A new token for the account, as sent to the client, with its stored hash.
  std::pair<std::string, NewToken> issueToken(std::int64_t now) const;

  CloudStore& store_;
  PasswordHasher& hasher_;
  ApiSettings settings_;
  LoginLimiter limiter_;
  TopScoresCache topScores_;
  std::function<DailyOnPage(std::int64_t limit)> dailyOnPage_;
  Metrics* metrics_ = nullptr;
};

}  // namespace rc::cloud
