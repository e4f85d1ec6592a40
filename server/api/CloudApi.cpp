#include "api/CloudApi.h"

#include <charconv>
#include <chrono>

#include "api/AccountRules.h"
#include "api/JsonBody.h"
#include "api/Replies.h"
#include "auth/Tokens.h"
#include "shared/ProgressJson.h"
#include "store/SqlTypes.h"
#include "web/LeaderboardPage.h"

namespace rc::cloud {
namespace {

constexpr const char* kBadCredentials = "These credentials do not match our records.";
constexpr const char* kBusy = "The service is busy; please try again in a moment.";
constexpr std::int64_t kMaxLeaderboardLimit = 100;
constexpr std::int64_t kPageEntries = 50;

std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t nowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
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
  void addMessage(const std::string& message) {
    if (first_.empty()) first_ = message;
    ++count_;
  }

  bool empty() const { return count_ == 0; }

  Json body() const {
    std::string message = first_;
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
  std::optional<std::string> value = body.string(key, wrongType);
  if (wrongType) errors.add(field, std::string("The ") + field + " must be a string.");
  return value.value_or("");
}

// The `content` member as a snapshot to keep; the error sentence when it is not one.
std::optional<Snapshot> readContent(const JsonBody& body, std::size_t maxBytes, std::string& error) {
  const nlohmann::json* content = body.member("content");
  if (!content || content->is_null() || (content->is_string() && content->get_ref<const std::string&>().empty())) {
    error = "The content field is required.";
    return std::nullopt;
  }
  if (!content->is_string()) {
    error = "The content must be the progress as a JSON text.";
    return std::nullopt;
  }
  const std::string& text = content->get_ref<const std::string&>();
  if (text.size() > maxBytes) {
    error = "The content must not be greater than " + std::to_string(maxBytes / 1024) + " KiB.";
    return std::nullopt;
  }
  shared::ProgressCheck check = shared::checkProgressJson(text);
  if (!check.ok()) {
    error = "The content is not a valid progress snapshot: " + check.error + ".";
    return std::nullopt;
  }
  return Snapshot{text, std::move(check.json)};
}

Json scoreJson(const ScoreEntry& entry) {
  return Json{{"rank", entry.rank}, {"name", maskedName(entry.email)}, {"score", entry.score}};
}

// A whole number of the leaderboard: an integer (or a number with no fraction) from 0 to 2^31-1.
std::optional<std::int64_t> readScore(const nlohmann::json* value) {
  if (!value) return std::nullopt;
  if (value->is_number_unsigned() || value->is_number_integer()) {
    if (value->is_number_integer() && !value->is_number_unsigned() && value->get<std::int64_t>() < 0) return std::nullopt;
    const auto score = value->get<std::uint64_t>();
    if (score > 2147483647u) return std::nullopt;
    return static_cast<std::int64_t>(score);
  }
  if (value->is_number_float()) {
    const double score = value->get<double>();
    if (score >= 0 && score <= 2147483647.0 && score == static_cast<double>(static_cast<std::int64_t>(score))) {
      return static_cast<std::int64_t>(score);
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> readLimit(const httplib::Request& request) {
  if (!request.has_param("limit")) return 10;
  const std::string text = request.get_param_value("limit");
  std::int64_t limit = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
  if (error != std::errc() || end != text.data() + text.size() || limit < 1 || limit > kMaxLeaderboardLimit) {
    return std::nullopt;
  }
  return limit;
}

void unauthorized(httplib::Response& response) {
  response.set_header("WWW-Authenticate", "Bearer");
  refuse(response, 401, "Unauthenticated.");
}

}  // namespace

CloudApi::CloudApi(CloudStore& store, PasswordHasher& hasher, ApiSettings settings)
    : store_(store),
      hasher_(hasher),
      settings_(std::move(settings)),
      limiter_(store, settings_.failureWindowSeconds, settings_.maxFailures),
      topScores_(store, kMaxLeaderboardLimit) {}

void CloudApi::install(httplib::Server& server) {
  const auto route = [this](void (CloudApi::*call)(const httplib::Request&, httplib::Response&)) {
    return [this, call](const httplib::Request& request, httplib::Response& response) { (this->*call)(request, response); };
  };
  server.Post("/api/register", route(&CloudApi::registerAccount));
  server.Post("/api/login", route(&CloudApi::login));
  server.Post("/api/store/velnor", route(&CloudApi::storeProgress));
  server.Post("/api/leaderboards/leaderboard", route(&CloudApi::submitScore));
  server.Get("/api/leaderboards/leaderboard", route(&CloudApi::leaderboard));
  server.Get("/api/health", route(&CloudApi::health));
  server.Get("/", route(&CloudApi::page));

  // Errors of the HTTP layer itself (no route, a body over the limit, a malformed request) get a
  // JSON message as well; answers that already have a body keep it.
  server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    std::string message;
    switch (response.status) {
      case 404: message = "There is no such call."; break;
      case 413: message = "The body is too large."; break;
      case 414: message = "The address is too long."; break;
      default: message = "The request could not be read.";
    }
    refuse(response, response.status, message);
    return httplib::Server::HandlerResponse::Handled;
  }));
  server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const SqlError& failure) {
      if (failure.busy()) return refuseForNow(response, 503, 1, kBusy);
      std::fprintf(stderr, "{\"event\":\"database error\",\"error\":%s}\n",
                   Json(failure.what()).dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "{\"event\":\"internal error\",\"error\":%s}\n",
                   Json(failure.what()).dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    } catch (...) {
    }
    refuse(response, 500, "The service could not complete the request.");
  });
}

std::pair<std::string, NewToken> CloudApi::issueToken(std::int64_t now) const {
  std::string token = newToken();
  NewToken stored{tokenHash(token), now, now + settings_.tokenLifetimeSeconds};
  return {std::move(token), std::move(stored)};
}

void CloudApi::registerAccount(const httplib::Request& request, httplib::Response& response) {
  const JsonBody body = JsonBody::read(request);
  if (!body.ok()) return refuse(response, body.status(), body.error());
  FieldErrors errors{"email", "password", "password_confirmation"};
  const std::string email = lowerCaseEmail(textField(body, "email", "email", errors));
  const std::string password = textField(body, "password", "password", errors);
  const std::string confirmation = textField(body, "password_confirmation", "password_confirmation", errors);
  if (errors.empty()) {
    errors.add("email", emailProblems(email));
    errors.add("password", passwordProblems(password));
    if (passwordProblems(password).empty() && confirmation != password) {
      // The game's form shows the password list only, so the mismatch goes there too.
      errors.add("password", "The password confirmation does not match.");
      errors.add("password_confirmation", "The password confirmation does not match.");
    }
  }
  // The progress is optional here: a registration without it starts with no snapshot.
  const nlohmann::json* content = body.member("content");
  std::optional<Snapshot> first;
  if (content && !content->is_null() && !(content->is_string() && content->get_ref<const std::string&>().empty())) {
    std::string error;
    first = readContent(body, settings_.maxContentBytes, error);
    if (!first) errors.addMessage(error);
  }
  if (errors.empty() && store_.findAccount(email)) errors.add("email", "The email has already been taken.");
  if (!errors.empty()) return reply(response, 422, errors.body());

  const std::optional<std::string> hash = hasher_.hash(password);
  if (!hash) return refuseForNow(response, 503, 1, kBusy);
  const std::int64_t now = nowSeconds();
  auto [token, stored] = issueToken(now);
  if (!store_.createAccount(NewAccount{email, *hash, now}, first, stored)) {
    FieldErrors taken{"email", "password", "password_confirmation"};
    taken.add("email", "The email has already been taken.");
    return reply(response, 422, taken.body());
  }
  reply(response, 200, Json{{"email", email}, {"message", "Registration successful."}, {"token", token}});
}

void CloudApi::login(const httplib::Request& request, httplib::Response& response) {
  const JsonBody body = JsonBody::read(request);
  if (!body.ok()) return refuse(response, body.status(), body.error());
  FieldErrors errors{"email", "password"};
  const std::string email = lowerCaseEmail(textField(body, "email", "email", errors));
  const std::string password = textField(body, "password", "password", errors);
  if (errors.empty()) {
    if (email.empty()) errors.add("email", "The email field is required.");
    if (password.empty()) errors.add("password", "The password field is required.");
  }
  if (!errors.empty()) return reply(response, 422, errors.body());

  const std::int64_t now = nowSeconds();
  const std::string address = clientAddress(request);
  if (const std::optional<std::int64_t> wait = limiter_.retryAfter(email, address, now)) {
    return refuseForNow(response, 429, *wait,
                        "Too many login attempts. Please try again in " + std::to_string(*wait) + " seconds.");
  }
  // An unknown address costs the same hash check as a wrong password, and gets the same answer.
  const std::optional<AccountRecord> account = emailProblems(email).empty() ? store_.findAccount(email) : std::nullopt;
  const std::optional<bool> matches =
      account ? hasher_.verify(account->passwordHash, password) : hasher_.verifyNothing(password);
  if (!matches) return refuseForNow(response, 503, 1, kBusy);
  if (!*matches) {
    limiter_.failed(email, address, now);
    FieldErrors refused{"email", "password"};
    refused.add("email", kBadCredentials);
    return reply(response, 422, refused.body());
  }
  limiter_.succeeded(email);
  auto [token, stored] = issueToken(now);
  store_.addToken(account->id, stored);
  reply(response, 200, Json{{"email", email}, {"token", token}});
}

std::string CloudApi::clientAddress(const httplib::Request& request) const {
  if (!settings_.trustForwardedFor || !request.has_header("X-Forwarded-For")) return request.remote_addr;
  // The balancer appends the address it saw: the last entry is the only one it vouches for.
  const std::string forwarded = request.get_header_value("X-Forwarded-For");
  std::string last = forwarded.substr(forwarded.rfind(',') == std::string::npos ? 0 : forwarded.rfind(',') + 1);
  const auto first = last.find_first_not_of(' ');
  last = first == std::string::npos ? "" : last.substr(first, last.find_last_not_of(' ') - first + 1);
  return last.empty() ? request.remote_addr : last;
}

std::optional<std::int64_t> CloudApi::bearerAccount(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  constexpr std::string_view kScheme = "Bearer ";
  if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
  const std::string_view token = std::string_view(header).substr(kScheme.size());
  if (!looksLikeToken(token)) return std::nullopt;
  return store_.tokenOwner(tokenHash(token), nowSeconds());
}

void CloudApi::storeProgress(const httplib::Request& request, httplib::Response& response) {
  const std::optional<std::int64_t> account = bearerAccount(request);
  if (!account) return unauthorized(response);
  const JsonBody body = JsonBody::read(request);
  if (!body.ok()) return refuse(response, body.status(), body.error());
  std::string error;
  const std::optional<Snapshot> upload = readContent(body, settings_.maxContentBytes, error);
  if (!upload) return refuse(response, 422, error);
  const StoreOutcome outcome = store_.store(*account, *upload, nowSeconds());
  if (outcome.kept) return reply(response, 200, Json{{"message", "uploaded"}, {"content", ""}});
  reply(response, 200, Json{{"message", "fetch_me"}, {"content", outcome.stored}});
}

void CloudApi::submitScore(const httplib::Request& request, httplib::Response& response) {
  const std::optional<std::int64_t> account = bearerAccount(request);
  if (!account) return unauthorized(response);
  const JsonBody body = JsonBody::read(request);
  if (!body.ok()) return refuse(response, body.status(), body.error());
  const std::optional<std::int64_t> score = readScore(body.member("score"));
  if (!score) return refuse(response, 422, "The score must be a whole number from 0 to 2147483647.");
  const std::int64_t best = store_.submitScore(*account, *score, nowMillis());
  topScores_.clear();
  const std::optional<ScoreEntry> standing = store_.scoreOf(*account);
  reply(response, 200, Json{{"message", "saved"}, {"score", best}, {"rank", standing ? standing->rank : 0}});
}

void CloudApi::leaderboard(const httplib::Request& request, httplib::Response& response) {
  const std::optional<std::int64_t> limit = readLimit(request);
  if (!limit) return refuse(response, 422, "The limit must be a whole number from 1 to 100.");
  Json entries = Json::array();
  for (const ScoreEntry& entry : topScores_.top(*limit)) entries.push_back(scoreJson(entry));
  Json me = nullptr;
  if (request.has_header("Authorization")) {
    if (const std::optional<std::int64_t> account = bearerAccount(request)) {
      if (const std::optional<ScoreEntry> own = store_.scoreOf(*account)) me = scoreJson(*own);
    }
  }
  reply(response, 200, Json{{"entries", std::move(entries)}, {"me", std::move(me)}});
}

void CloudApi::health(const httplib::Request&, httplib::Response& response) {
  store_.ping();
  reply(response, 200, Json{{"status", "ok"}, {"database", settings_.databaseKind}});
}

void CloudApi::page(const httplib::Request&, httplib::Response& response) {
  response.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
  response.set_header("X-Content-Type-Options", "nosniff");
  response.set_content(leaderboardPage(topScores_.top(kPageEntries)), "text/html; charset=utf-8");
}

}  // namespace rc::cloud
