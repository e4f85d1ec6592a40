/*
 * Answers the account, progress and leaderboard calls by joining the store, the password hasher,
 * the limiter and the cached top scores. A handler that changes something first settles who is
 * asking and whether the body is usable, then acts and replies; a refusal returns at once.
 * Password checks book an attempt with the limiter before the costly hash, and the outcome decides
 * whether that booking stays. Tokens reach the store as hashes, so a bearer header is hashed again
 * to find its session. What a handler throws becomes an answer in the callback that install sets.
 */
#include "api/CloudApi.h"

#include <chrono>

#include "api/AccountRules.h"
#include "api/BoardReplies.h"
#include "api/JsonBody.h"
#include "api/Replies.h"
#include "auth/Tokens.h"
#include "http/Metrics.h"
#include "shared/CloudWire.h"
#include "shared/ProgressJson.h"
#include "store/SqlTypes.h"

namespace rc::cloud {
namespace {

namespace wire = shared::wire;

constexpr const char* kBadCredentials = "These credentials do not match our records.";
constexpr const char* kBusy = "The service is busy; please try again in a moment.";
// Asked of both boards on the page; it has to stay within kMaxLeaderboardLimit, the depth
// topScores_ is built with.
constexpr std::int64_t kPageEntries = 50;

// Wall-clock time, because token expiries and limiter events go to the store and must still
// compare correctly after a restart.
std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Validation messages per field, in the shape of the client's catch records: every list present,
// empty when the field is fine; the top message is the first problem.
class FieldErrors {
 public:
  explicit FieldErrors(std::initializer_list<const char*> fields) {
    for (const char* field : fields) errors_[field] = Json::array();
  }

  void add(const char* field, const std::string& message) {
    errors_[field].push_back(message);
    if (first_.empty()) first_ = message;
    ++count_;
  }
  void add(const char* field, const std::vector<std::string>& messages) {
    for (const std::string& message : messages) add(field, message);
  }
  // For a problem without a list of its own, such as the progress in a registration: it counts and
  // may become the top message, but `errors` does not show it.
  void addMessage(const std::string& message) {
    if (first_.empty()) first_ = message;
    ++count_;
  }

  // Goes by the count, not the lists, so a message from addMessage also makes the form fail.
  bool empty() const { return count_ == 0; }

  Json body() const {
    std::string message = first_;
    // The top message stands for itself, so three problems read "... (and 2 more errors)" and two
    // read "... (and 1 more error)".
    if (count_ > 1) {
      message += " (and " + std::to_string(count_ - 1) + (count_ == 2 ? " more error)" : " more errors)");
    }
    return Json{{"message", message}, {"errors", errors_}};
  }

 private:
  Json errors_ = Json::object();
  std::string first_;
  int count_ = 0;
};

// A string field of the body: its value, or "" with a message when it has another type.
std::string textField(const JsonBody& body, const char* key, const char* field, FieldErrors& errors) {
  bool wrongType = false;
  // A missing or null member gives "" without a message here; whether the field is required is
  // left to the caller's own checks.
  std::optional<std::string> value = body.string(key, wrongType);
  if (wrongType) errors.add(field, std::string("The ") + field + " must be a string.");
  return value.value_or("");
}

// The `content` member as a snapshot to keep; the error sentence when it is not one.
std::optional<Snapshot> readContent(const JsonBody& body, std::size_t maxBytes, std::string& error) {
  const nlohmann::json* content = body.member(wire::kContent);
  // Missing, null and "" all count as not given. The is_string test has to come before get_ref,
  // which throws on another type.
  if (!content || content->is_null() || (content->is_string() && content->get_ref<const std::string&>().empty())) {
    error = "The content field is required.";
    return std::nullopt;
  }
  if (!content->is_string()) {
    error = "The content must be the progress as a JSON text.";
    return std::nullopt;
  }
  const std::string& text = content->get_ref<const std::string&>();
  // Measured before the check below, so an oversized text is not parsed. With the default of 64 *
  // 1024 bytes the message says 64 KiB.
  if (text.size() > maxBytes) {
    error = "The content must not be greater than " + std::to_string(maxBytes / 1024) + " KiB.";
    return std::nullopt;
  }
  shared::ProgressCheck check = shared::checkProgressJson(text);
  if (!check.ok()) {
    error = "The content is not a valid progress snapshot: " + check.error + ".";
    return std::nullopt;
  }
  // Keeps the text as it was sent beside the JSON the check made of it.
  return Snapshot{text, std::move(check.json)};
}

// A 401 has to name the scheme the client should use, hence the header beside the refusal.
void unauthorized(HttpResponse& response) {
  response.setHeader("WWW-Authenticate", "Bearer");
  refuse(response, 401, "Unauthenticated.");
}

}  // namespace

// limiter_ reads settings_.limits, not the moved-from parameter, which works because settings_ is
// declared before limiter_. The cache's loader ignores its key, as there is one all-time board,
// and holds `store` by reference, so the store must outlive this object.
CloudApi::CloudApi(CloudStore& store, PasswordHasher& hasher, ApiSettings settings)
    : store_(store),
      hasher_(hasher),
      settings_(std::move(settings)),
      limiter_(store, settings_.limits),
      topScores_([&store](const std::string&, std::int64_t depth) { return store.topScores(depth); },
                 kMaxLeaderboardLimit) {}

void CloudApi::install(Router& router) {
  // Wraps a member function as a router handler. The handlers capture `this`, so the object must
  // stay in place for as long as the router may call them.
  const auto route = [this](void (CloudApi::*call)(const HttpRequest&, HttpResponse&)) {
    return [this, call](const HttpRequest& request, HttpResponse& response) { (this->*call)(request, response); };
  };
  const std::string board = std::string(wire::kLeaderboardsPath) + std::string(wire::kLeaderboardName);
  router.post(wire::kRegisterPath, route(&CloudApi::registerAccount));
  router.post(wire::kLoginPath, route(&CloudApi::login));
  router.post(wire::kStorePath, route(&CloudApi::storeProgress));
  router.get(board, route(&CloudApi::leaderboard));
  // Liveness is answered on the I/O thread without the database, so a flood of work on the pool
  // never makes a balancer take a healthy instance out; readiness asks the database.
  router.get(wire::kHealthPath, route(&CloudApi::health), Runs::OnIoThread);
  router.get("/api/ready", route(&CloudApi::ready));
  router.get("/", route(&CloudApi::page));
  router.post("/api/logout", route(&CloudApi::logout));
  router.post("/api/logout-all", route(&CloudApi::logoutAll));
  router.post("/api/password", route(&CloudApi::changePassword));
  router.del("/api/account", route(&CloudApi::deleteAccount));

  // The line names the request's id, as its request line does.
  router.onException([](std::exception_ptr error, const HttpRequest& request, HttpResponse& response) {
    const auto logFailure = [&](const char* event, const char* what) {
      const Json line = {{"event", event}, {"id", request.id}, {"error", what}};
      // An exception's text may hold bytes that are not UTF-8; dump would throw on them by
      // default, so they are replaced instead.
      std::fprintf(stderr, "%s\n", line.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    };
    // Rethrowing is how the exception behind the pointer gets sorted by type.
    try {
      std::rethrow_exception(error);
    } catch (const SqlError& failure) {
      // A busy database is a passing state: the client is told to retry after 1 second and nothing
      // is logged.
      if (failure.busy()) return refuseForNow(response, 503, 1, kBusy);
      logFailure("database error", failure.what());
    } catch (const std::exception& failure) {
      logFailure("internal error", failure.what());
    } catch (...) {
    }
    // The other branches end here, so the client gets a general sentence and the details stay in
    // the log.
    refuse(response, 500, "The service could not complete the request.");
  });
}

// Makes the pair but stores nothing: registration hands the hashed half to createAccount and login
// to addToken. The hash is taken before the plain token is moved out. With the default lifetime a
// token issued at `now` expires at now + 15,552,000.
std::pair<std::string, NewToken> CloudApi::issueToken(std::int64_t now) const {
  std::string token = newToken();
  NewToken stored{tokenHash(token), now, now + settings_.tokenLifetimeSeconds};
  return {std::move(token), std::move(stored)};
}

void CloudApi::registerAccount(const HttpRequest& request, HttpResponse& response) {
  const JsonBody body = JsonBody::read(request);
  if (!body.ok()) return refuse(response, body.status(), body.error());
  FieldErrors errors{"email", "password", "password_confirmation"};
  const std::string email = lowerCaseEmail(textField(body, "email", "email", errors));
  const std::string password = textField(body, "password", "password", errors);
  const std::string confirmation = textField(body, "password_confirmation", "password_confirmation", errors);
  // Content rules run once all three fields have a usable type; otherwise the "" standing in for a
  // wrong type would draw a second message.
  if (errors.empty()) {
    errors.add("email", emailProblems(email));
    errors.add("password", passwordProblems(password));
    // A mismatch is reported for an acceptable password alone, so a too short one is not listed
    // with two complaints.
    if (passwordProblems(password).empty() && confirmation != password) {
      // The game's form shows the password list only, so the mismatch goes there too.
      errors.add("password", "The password confirmation does not match.");
      // One mismatch makes two entries, so on its own the top message ends in "(and 1 more
      // error)".
      errors.add("password_confirmation", "The password confirmation does not match.");
    }
  }
  // The progress is optional here: a registration without it starts with no snapshot.
  const nlohmann::json* content = body.member(wire::kContent);
  std::optional<Snapshot> first;
  // readContent calls absent content an error, so the absent forms are sorted out before it is
  // asked.
  if (content && !content->is_null() && !(content->is_string() && content->get_ref<const std::string&>().empty())) {
    std::string error;
    first = readContent(body, settings_.maxContentBytes, error);
    if (!first) errors.addMessage(error);
  }
  // Looked up when the rest of the form is fine. This gives the usual answer early; createAccount
  // below has the final word.
  if (errors.empty() && store_.findAccount(email)) errors.add("email", "The email has already been taken.");
  if (!errors.empty()) return reply(response, 422, errors.body());

  const std::int64_t now = nowSeconds();
  // Comes after the form's checks, so a mistyped form does not use up a registration. The attempt
  // is booked here and counts from now on unless withdrawn.
  const LimitedAttempt attempt = limiter_.beginRegistration(request.clientAddress, now);
  if (attempt.wait) {
    countRefusal("registration_limit");
    return refuseForNow(response, 429, *attempt.wait,
                        "Too many registrations. Please try again in " + std::to_string(*attempt.wait) + " seconds.");
  }
  const std::optional<std::string> hash = hasher_.hash(password);
  // No hash means the hasher could not take the work, which is not the player's doing, so the
  // booking is given back.
  if (!hash) {
    limiter_.withdraw(attempt);
    countRefusal("hash_queue");
    return refuseForNow(response, 503, 1, kBusy);
  }
  auto [token, stored] = issueToken(now);
  // Another request may have taken the address since the lookup above. A false result gets the
  // same message as that lookup, and the booking is withdrawn because no account came of it.
  if (!store_.createAccount(NewAccount{email, *hash, now}, first, stored)) {
    limiter_.withdraw(attempt);
    FieldErrors taken{"email", "password", "password_confirmation"};
    taken.add("email", "The email has already been taken.");
    return reply(response, 422, taken.body());
  }
  reply(response, 200, Json{{"email", email}, {"message", "Registration successful."}, {"token", token}});
}

void CloudApi::login(const HttpRequest& request, HttpResponse& response) {
  const JsonBody body = JsonBody::read(request);
  if (!body.ok()) return refuse(response, body.status(), body.error());
  FieldErrors errors{"email", "password"};
  const std::string email = lowerCaseEmail(textField(body, "email", "email", errors));
  const std::string password = textField(body, "password", "password", errors);
  if (errors.empty()) {
    // Login asks for presence alone. A malformed address gets no message of its own; further down
    // it is treated like an unknown one.
    if (email.empty()) errors.add("email", "The email field is required.");
    if (password.empty()) errors.add("password", "The password field is required.");
  }
  if (!errors.empty()) return reply(response, 422, errors.body());

  const std::int64_t now = nowSeconds();
  // Booked as a failure in advance, before the password is checked, so attempts running side by
  // side are counted too.
  const LimitedAttempt attempt = limiter_.beginLogin(email, request.clientAddress, now);
  if (attempt.wait) {
    countRefusal("login_limit");
    return refuseForNow(response, 429, *attempt.wait,
                        "Too many login attempts. Please try again in " + std::to_string(*attempt.wait) + " seconds.");
  }
  // An unknown address costs the same hash check as a wrong password, and gets the same answer.
  const std::optional<AccountRecord> account = emailProblems(email).empty() ? store_.findAccount(email) : std::nullopt;
  const std::optional<bool> matches =
      account ? hasher_.verify(account->passwordHash, password) : hasher_.verifyNothing(password);
  // Three outcomes: nothing when the check could not run, false for a mismatch, true for a match.
  // The first says nothing about the password and so must not count against the player.
  if (!matches) {
    limiter_.withdraw(attempt);
    countRefusal("hash_queue");
    return refuseForNow(response, 503, 1, kBusy);
  }
  // The booking is deliberately left in place here: that is what makes this attempt count as a
  // failure.
  if (!*matches) {
    FieldErrors refused{"email", "password"};
    refused.add("email", kBadCredentials);
    return reply(response, 422, refused.body());
  }
  // Needs an account as well as a match: account->id is read below without a test, which relies on
  // verifyNothing not answering true.
  limiter_.succeeded(attempt, email);
  auto [token, stored] = issueToken(now);
  store_.addToken(account->id, stored);
  reply(response, 200, Json{{"email", email}, {"token", token}});
}

void CloudApi::countRefusal(const char* reason) {
  // metrics_ stays null until observe is called, and refusals then go uncounted.
  if (metrics_) metrics_->countRefusal(reason);
}

std::optional<Session> CloudApi::bearerSession(const HttpRequest& request) {
  const std::string_view header = request.header("Authorization");
  constexpr std::string_view kScheme = "Bearer ";
  // A header of exactly "Bearer " carries no token, so it is refused by the `<=` before the prefix
  // is compared.
  if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
  const std::string_view token = header.substr(kScheme.size());
  // The form is checked first, which spares a hash and a database read for text that cannot be a
  // token.
  if (!looksLikeToken(token)) return std::nullopt;
  std::string hash = tokenHash(token);
  const std::optional<std::int64_t> owner = store_.tokenOwner(hash, nowSeconds());
  if (!owner) return std::nullopt;
  // The hash travels with the account so that logout can remove this very token and changePassword
  // can keep it.
  return Session{*owner, std::move(hash)};
}

std::optional<std::int64_t> CloudApi::bearerAccount(const HttpRequest& request) {
  const std::optional<Session> session = bearerSession(request);
  if (!session) return std::nullopt;
  return session->account;
}

// After false the answer is already written, so the caller must return without touching the
// response. Going through beginLogin with the account's address makes these checks share their
// count with logins: failures in either place slow both.
bool CloudApi::passwordConfirmed(const HttpRequest& request, HttpResponse& response, std::int64_t account,
                                 const std::string& password, const char* field) {
  const auto record = store_.accountById(account);
  // The account may have been deleted after its token was looked up; the session is then treated
  // as ended.
  if (!record) {
    unauthorized(response);
    return false;
  }
  const LimitedAttempt attempt = limiter_.beginLogin(record->first, request.clientAddress, nowSeconds());
  if (attempt.wait) {
    countRefusal("login_limit");
    refuseForNow(response, 429, *attempt.wait,
                 "Too many password attempts. Please try again in " + std::to_string(*attempt.wait) + " seconds.");
    return false;
  }
  const std::optional<bool> matches = hasher_.verify(record->second, password);
  if (!matches) {
    limiter_.withdraw(attempt);
    countRefusal("hash_queue");
    refuseForNow(response, 503, 1, kBusy);
    return false;
  }
  if (!*matches) {
    FieldErrors refused{field};
    refused.add(field, "The password is incorrect.");
    reply(response, 422, refused.body());
    return false;
  }
  // Takes back the booking and clears the address's failures, as a login does, so callers have no
  // attempt left to settle.
  limiter_.succeeded(attempt, record->first);
  return true;
}

void CloudApi::logout(const HttpRequest& request, HttpResponse& response) {
  const std::optional<Session> session = bearerSession(request);
  if (!session) return unauthorized(response);
  store_.removeToken(session->tokenHash);
  reply(response, 200, Json{{"message", "Logged out."}});
}

void CloudApi::logoutAll(const HttpRequest& request, HttpResponse& response) {
  const std::optional<Session> session = bearerSession(request);
  if (!session) return unauthorized(response);
  store_.removeTokens(session->account, "");
  reply(response, 200, Json{{"message", "Logged out everywhere."}});
}

void CloudApi::changePassword(const HttpRequest& request, HttpResponse& response) {
  const std::optional<Session> session = bearerSession(request);
  if (!session) return unauthorized(response);
  const JsonBody body = JsonBody::read(request);
  if (!body.ok()) return refuse(response, body.status(), body.error());
  FieldErrors errors{"current_password", "password", "password_confirmation"};
  const std::string current = textField(body, "current_password", "current_password", errors);
  const std::string password = textField(body, "password", "password", errors);
  const std::string confirmation = textField(body, "password_confirmation", "password_confirmation", errors);
  if (errors.empty()) {
    if (current.empty()) errors.add("current_password", "The current password field is required.");
    errors.add("password", passwordProblems(password));
    if (passwordProblems(password).empty() && confirmation != password) {
      // Unlike registration, the mismatch is listed under the confirmation alone.
      errors.add("password_confirmation", "The password confirmation does not match.");
    }
  }
  if (!errors.empty()) return reply(response, 422, errors.body());
  // Follows the form's checks, so an unacceptable new password does not cost a password attempt.
  if (!passwordConfirmed(request, response, session->account, current, "current_password")) return;
  const std::optional<std::string> hash = hasher_.hash(password);
  // Nothing to withdraw here: passwordConfirmed has already settled its attempt. The old password
  // and the sessions are still unchanged.
  if (!hash) {
    countRefusal("hash_queue");
    return refuseForNow(response, 503, 1, kBusy);
  }
  store_.setPasswordHash(session->account, *hash);
  // Passes this session's hash as the one to keep, so the player who changed the password stays
  // logged in.
  store_.removeTokens(session->account, session->tokenHash);
  reply(response, 200, Json{{"message", "Password changed; every other session has ended."}});
}

void CloudApi::deleteAccount(const HttpRequest& request, HttpResponse& response) {
  const std::optional<Session> session = bearerSession(request);
  if (!session) return unauthorized(response);
  const JsonBody body = JsonBody::read(request);
  if (!body.ok()) return refuse(response, body.status(), body.error());
  FieldErrors errors{"password"};
  const std::string password = textField(body, "password", "password", errors);
  if (errors.empty() && password.empty()) errors.add("password", "The password field is required.");
  if (!errors.empty()) return reply(response, 422, errors.body());
  if (!passwordConfirmed(request, response, session->account, password, "password")) return;
  store_.deleteAccount(session->account);
  // The cached top may still list the deleted account. Clearing follows the deletion, so that a
  // reload cannot bring the old row back.
  topScores_.clear();
  reply(response, 200, Json{{"message", "The account and everything it held are deleted."}});
}

void CloudApi::storeProgress(const HttpRequest& request, HttpResponse& response) {
  // The token is checked before the body is parsed, so a request without a session costs no JSON
  // work.
  const std::optional<std::int64_t> account = bearerAccount(request);
  if (!account) return unauthorized(response);
  const JsonBody body = JsonBody::read(request);
  if (!body.ok()) return refuse(response, body.status(), body.error());
  std::string error;
  const std::optional<Snapshot> upload = readContent(body, settings_.maxContentBytes, error);
  if (!upload) return refuse(response, 422, error);
  const StoreOutcome outcome = store_.store(*account, *upload, nowSeconds());
  // When the upload is kept, the client needs nothing back and `content` is empty. Otherwise the
  // reply carries the stored progress for the client to take over.
  if (outcome.kept) return reply(response, 200, Json{{wire::kMessage, wire::kUploaded}, {wire::kContent, ""}});
  reply(response, 200, Json{{wire::kMessage, wire::kFetchMe}, {wire::kContent, outcome.stored}});
}

void CloudApi::leaderboard(const HttpRequest& request, HttpResponse& response) {
  const std::optional<std::int64_t> limit = readLimit(request);
  // A limit that passes is at most 100, the depth the cache was built for.
  if (!limit) return refuse(response, 422, kLimitMessage);
  Json entries = Json::array();
  for (const ScoreEntry& entry : topScores_.top(*limit)) entries.push_back(scoreJson(entry));
  Json me = nullptr;
  // A token is optional here: one that is missing, malformed or expired leaves `me` null and the
  // board is still answered. The player's own entry comes from the store, so it appears even when
  // it ranks below the listed ones.
  if (request.hasHeader("Authorization")) {
    if (const std::optional<std::int64_t> account = bearerAccount(request)) {
      if (const std::optional<ScoreEntry> own = store_.scoreOf(*account)) me = scoreJson(*own);
    }
  }
  reply(response, 200, Json{{"entries", std::move(entries)}, {"me", std::move(me)}});
}

// Runs on the I/O thread, so it must not gain a call that blocks; it reports the configured
// database kind without asking the database.
void CloudApi::health(const HttpRequest&, HttpResponse& response) {
  reply(response, 200, Json{{"status", "ok"}, {"database", settings_.databaseKind}});
}

void CloudApi::ready(const HttpRequest&, HttpResponse& response) {
  // Caught here, so a database failure of whatever kind means 503 "not ready", where install's
  // handler would answer 500 for one that is not busy.
  try {
    store_.ping();
  } catch (const SqlError&) {
    return refuseForNow(response, 503, 1, "The database does not answer.");
  }
  reply(response, 200, Json{{"status", "ready"}, {"database", settings_.databaseKind}});
}

void CloudApi::page(const HttpRequest&, HttpResponse& response) {
  // The policy lets the browser apply inline styles and load nothing else, so a script, image or
  // outside stylesheet added to the page would be blocked until this line changes.
  response.setHeader("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
  response.setHeader("X-Content-Type-Options", "nosniff");
  std::optional<DailyOnPage> daily;
  // Without showDailyOnPage the function is empty and calling it would throw; `daily` then stays
  // unset.
  if (dailyOnPage_) daily = dailyOnPage_(kPageEntries);
  response.setBody(leaderboardPage(topScores_.top(kPageEntries), daily, settings_.linkToGame),
                   "text/html; charset=utf-8");
}

}  // namespace rc::cloud
