/*
 * Turns calls into HTTP requests and their replies into checked values, while the end of the frame
 * drives the retries. A health check has to pass before tickets are asked for. From then on a
 * ranked run goes through takeTicket, ReportScore, reported and then pollVerdict and
 * verdictAnswered in turn, which share latest_. Waits are times on the game clock now_, which
 * onFrameEnd copies from the World; a negative retryAt_ or pollAt_ means none is running. Reply
 * callbacks reach the service only through the shared cell self_.
 */
#include "services/cloud/GameService.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "shared/CloudWire.h"

namespace rc {
namespace {

using Json = nlohmann::ordered_json;
namespace wire = shared::wire;

// A whole number from `lowest` to the largest score, written as an integer or as a number without
// a fraction (a service may send 17.0); anything else, 1e300 included, is none.
std::optional<std::int64_t> wholeNumber(const Json& value, std::int64_t lowest) {
  // Unsigned values come first because is_number_integer is true for them too: read as signed,
  // 18446744073709551615 would turn into -1 before the range check.
  if (value.is_number_unsigned()) {
    const std::uint64_t number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(wire::kMaxScore)) return std::nullopt;
    return number >= static_cast<std::uint64_t>(lowest) ? std::optional<std::int64_t>(number) : std::nullopt;
  }
  if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    return number >= lowest && number <= wire::kMaxScore ? std::optional<std::int64_t>(number) : std::nullopt;
  }
  if (!value.is_number_float()) return std::nullopt;
  const double number = value.get<double>();
  // The range is checked before the cast below, since casting a double that does not fit the
  // integer is undefined. With `lowest` 1, 17.0 passes, 0.0 fails the range and 17.5 fails the
  // floor test.
  if (!(number >= static_cast<double>(lowest) && number <= static_cast<double>(wire::kMaxScore)) ||
      number != std::floor(number)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(number);
}

// One entry with its rank (1 and up), name and score (0 and up) in range, or none.
std::optional<GameService::Entry> parseEntry(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto rank = json.find(wire::kRank);
  const auto name = json.find(wire::kName);
  const auto score = json.find(wire::kScore);
  if (rank == json.end() || name == json.end() || !name->is_string() || score == json.end()) return std::nullopt;
  const std::optional<std::int64_t> place = wholeNumber(*rank, 1);
  const std::optional<std::int64_t> points = wholeNumber(*score, 0);
  if (!place || !points) return std::nullopt;
  GameService::Entry entry{static_cast<int>(*place), name->get<std::string>(), *points};
  // Stricter than rank and score: a run written as 12.0 is no integer here and leaves the entry
  // with run 0, but the entry itself is kept.
  if (const auto run = json.find("run"); run != json.end() && run->is_number_integer() && run->get<std::int64_t>() > 0) {
    entry.run = run->get<std::int64_t>();
  }
  return entry;
}

// The `message` of a JSON reply (what the service says went wrong), or the reply's start.
std::string replyMessage(const std::string& body) {
  // With exceptions off, a body that is not JSON gives a discarded value; that is no object, so it
  // ends at the fixed sentence below.
  const Json json = Json::parse(body, nullptr, false);
  if (json.is_object() && json.contains(wire::kMessage) && json[wire::kMessage].is_string()) {
    return json[wire::kMessage].get<std::string>();
  }
  return "the service refused the report";
}

// Why a call got no usable reply, for a log line or a message.
std::string failure(const HttpReply& reply) {
  return reply.error.empty() ? "status " + std::to_string(reply.status) : reply.error;
}

// A level of a run reply: a whole number in the score's range, or none (absent, null, or not one).
std::optional<std::int64_t> optionalLevel(const Json& json, const char* key) {
  const auto value = json.find(key);
  return value == json.end() ? std::nullopt : wholeNumber(*value, 0);
}

// A text member of a run reply; "" when it is absent or no text.
std::string optionalText(const Json& json, const char* key) {
  const auto value = json.find(key);
  return value != json.end() && value->is_string() ? value->get<std::string>() : std::string();
}

// The entry, or none with one warning that quotes it (cut short: a reply's text is the service's).
std::optional<GameService::Entry> keptEntry(const Json& json, std::string_view which) {
  std::optional<GameService::Entry> entry = parseEntry(json);
  if (!entry) {
    // Dumped on one line, and with the replace handler, because the default one throws on invalid
    // UTF-8.
    log::warn("Game services: a leaderboard {} is dropped: {}", which,
              json.dump(-1, ' ', false, Json::error_handler_t::replace).substr(0, 200));
  }
  return entry;
}

}  // namespace

GameService::GameService(HttpClient& http) : http_(http), self_(std::make_shared<GameService*>(this)) {}

// Empties the shared cell, so a callback that still gets a lock on it finds null instead of a
// dangling service.
GameService::~GameService() { *self_ = nullptr; }

// Sends nothing itself: with retryAt_ negative the frame end does not ask either, so initialise
// has to be called afterwards. The wait starts over at 5 s for the new address.
void GameService::configure(std::string baseUrl, std::function<std::string()> bearer) {
  baseUrl_ = std::move(baseUrl);
  bearer_ = std::move(bearer);
  initialised_ = false;
  retryAt_ = -1;
  retryWait_ = kFirstRetrySeconds;
}

std::string GameService::bearer() const { return bearer_ ? bearer_() : std::string(); }

void GameService::initialise() {
  if (initialised_ || checking_ || baseUrl_.empty()) return;
  checking_ = true;
  // Cancels a wait that is still running, so an early call is not followed by a second check.
  // retryWait_ stays, so a failure now continues the doubling.
  retryAt_ = -1;
  std::weak_ptr<GameService*> self = self_;
  http_.send({.method = "GET", .url = baseUrl_ + std::string(wire::kHealthPath), .headers = {{"Accept", "application/json"}}},
             [self](const HttpReply& reply) {
               auto alive = self.lock();
               if (alive && *alive) (*alive)->checked(reply);
             });
}

void GameService::checked(const HttpReply& reply) {
  checking_ = false;
  initialised_ = reply.ok();
  if (initialised_) {
    retryWait_ = kFirstRetrySeconds;
    log::info("Game services: the leaderboard is online");
    return;
  }
  // The first failure is a warning; the checks after it say the same, so they go to the log only.
  const std::string why = failure(reply);
  // retryWait_ equals the first wait only until a failure doubles it below, so it also marks the
  // first failure since configure or a success.
  if (retryWait_ == kFirstRetrySeconds) {
    log::warn("Game services: the leaderboard is not reachable ({}); asking again in {:.0f} s", why, retryWait_);
  } else {
    log::info("Game services: the leaderboard is still not reachable ({}); asking again in {:.0f} s", why,
              retryWait_);
  }
  // The current wait is used before it is doubled: a first failure at 100 s asks again at 105 s,
  // and the waits run 5, 10, 20, 40, 80, 160, then 300 s.
  retryAt_ = now_ + retryWait_;
  retryWait_ = std::min(retryWait_ * 2, kLongestRetrySeconds);
}

void GameService::onFrameEnd(World& world) {
  // The clock is set first, as the checks below and the waits they start all count from now_.
  now_ = world.time();
  if (retryAt_ >= 0 && now_ >= retryAt_) initialise();
  // This runs each frame while a slot is empty; askTicket itself turns the call down while
  // offline, logged out or already asking.
  for (TicketSlot* slot : {&ordinary_, &daily_}) {
    if (!slot->ticket && now_ >= slot->retryAt) askTicket(*slot);
  }
  if (pollAt_ >= 0 && now_ >= pollAt_) pollVerdict();
}

void GameService::ReportScore(std::int64_t score, std::string_view board) {
  const std::string token = bearer();
  if (baseUrl_.empty() || token.empty()) return;
  const std::optional<RunReport> run = runReport_ ? runReport_() : std::nullopt;
  if (!run) {
    log::info("Game services: this run had no ticket from the service; level {} is not ranked", score);
    return;
  }
  // latest_ is replaced before the request goes out, because reported accepts an answer only for a
  // run still in the state "reporting".
  latest_ = RunState{.run = run->run, .state = "reporting", .reportedLevel = score};
  ++reportsSent_;
  // Drops the planned poll for the previous run; reported plans a new one once this report is
  // taken.
  pollAt_ = -1;
  std::weak_ptr<GameService*> self = self_;
  // The callback keeps the run's id, so a late answer can be told from that of a newer report.
  http_.send({.url = baseUrl_ + std::string(wire::kLeaderboardsPath) + std::string(board),
              .headers = {{"Authorization", "Bearer " + token}, {"Accept", "application/json"}},
              .body = Json{{wire::kScore, score}, {"run", run->run}, {"record", run->record}}.dump()},
             [self, id = run->run](const HttpReply& reply) {
               auto alive = self.lock();
               if (alive && *alive) (*alive)->reported(id, reply);
             });
}

// A report taken is "queued" until the service says more; a failed one is "unsent", with why.
void GameService::reported(std::int64_t run, const HttpReply& reply) {
  // If run 7's answer comes after run 8 was reported, it is logged but leaves latest_, which is
  // run 8's, alone.
  const bool latest = latest_ && latest_->run == run && latest_->state == "reporting";
  if (!reply.ok()) {
    const std::string why = reply.error.empty() ? "status " + std::to_string(reply.status) + ": " + reply.body : reply.error;
    log::warn("Game services: the report of run {} failed ({})", run, why);
    if (latest) {
      latest_->state = "unsent";
      // The log line above gets the whole body, while the reason kept for the player is only the
      // service's message or a fixed sentence.
      latest_->reason = reply.error.empty() ? replyMessage(reply.body) : "the service could not be reached";
    }
    return;
  }
  log::info("Game services: run {} reported; the service is checking it", run);
  if (!latest) return;
  latest_->state = "queued";
  pollWait_ = kFirstVerdictPollSeconds;
  pollAt_ = now_ + pollWait_;
}

void GameService::pollVerdict() {
  // While another poll is out, pollAt_ stays due, so the next frame tries again.
  if (polling_ || !latest_) return;
  // Both are set before loadRun, which answers at once when no address is set: set afterwards,
  // they would overwrite what verdictAnswered did and leave polling_ true for good.
  polling_ = true;
  pollAt_ = -1;
  std::weak_ptr<GameService*> self = self_;
  loadRun(latest_->run, [self](const RunAnswer& answer) {
    auto alive = self.lock();
    if (alive && *alive) (*alive)->verdictAnswered(answer);
  });
}

void GameService::verdictAnswered(const RunAnswer& answer) {
  polling_ = false;
  // A newer report may have come meanwhile: its own poll follows.
  const bool same = latest_ && answer.run && answer.run->run == latest_->run;
  // A verdict replaces the whole state with the service's, record and reason included. Returning
  // without a new pollAt_ ends the polling.
  if (same && !answer.run->pending()) {
    latest_ = answer.run;
    log::info("Game services: run {} {}{}", latest_->run, latest_->verified() ? "verified at level " : "refused: ",
              latest_->verified() ? std::to_string(latest_->level.value_or(0)) : latest_->reason);
    return;
  }
  // Without a verdict only the state is taken over, so the reported level noted by ReportScore
  // stays.
  if (same) latest_->state = answer.run->state;
  if (!answer.run) log::info("Game services: the state of run {} could not be read ({})", latest_->run, answer.detail);
  // An unread answer waits just like a pending one. After the first wait of 1 s the next are 2, 4,
  // 8, 16 and then 30 s, each counted from the answer.
  pollWait_ = std::min(pollWait_ * 2, kLongestVerdictPollSeconds);
  pollAt_ = now_ + pollWait_;
}

std::string GameService::watch(const RunState& run, const std::string& player) {
  if (!watchHooks_.watch) return "runs cannot be watched in this game";
  return watchHooks_.watch(run, player);
}

void GameService::leaveWatch() {
  if (watchHooks_.leave) watchHooks_.leave();
}

void GameService::loadRun(std::int64_t run, RunDone done) {
  if (baseUrl_.empty()) {
    // Here `done` runs before loadRun returns, so a caller has to be ready for its answer by then.
    done({.outcome = RunAnswer::Outcome::Unreachable, .detail = "no cloud service is set"});
    return;
  }
  std::weak_ptr<GameService*> self = self_;
  http_.send({.method = "GET", .url = baseUrl_ + "/api/runs/" + std::to_string(run), .headers = {{"Accept", "application/json"}}},
             [self, run, done = std::move(done)](const HttpReply& reply) {
               auto alive = self.lock();
               if (!alive || !*alive) return;
               RunAnswer answer;
               // Tested before ok(), or an unknown run would be reported as an unreachable
               // service.
               if (reply.status == 404) {
                 answer = {.outcome = RunAnswer::Outcome::NoSuchRun, .detail = "status 404"};
               } else if (!reply.ok()) {
                 answer = {.outcome = RunAnswer::Outcome::Unreachable, .detail = failure(reply)};
               } else if (std::optional<RunState> state = parseRun(reply.body); state && state->run == run) {
                 answer = {.outcome = RunAnswer::Outcome::Found, .run = std::move(state)};
               } else {
                 answer = {.outcome = RunAnswer::Outcome::Unreadable, .detail = "an unreadable reply"};
               }
               done(answer);
             });
}

std::optional<GameService::RunState> GameService::parseRun(std::string_view text) {
  const Json json = Json::parse(text, nullptr, false);
  // Only the id, the state and a record of the wrong type can refuse the reply; other malformed
  // members are left empty. The state's text is not checked, so an unknown one counts as
  // pending().
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto run = json.find("run");
  const auto state = json.find("state");
  const auto record = json.find("record");
  if (run == json.end() || !run->is_number_integer() || run->get<std::int64_t>() < 1 || state == json.end() ||
      !state->is_string() || (record != json.end() && !record->is_string() && !record->is_null())) {
    return std::nullopt;
  }
  RunState parsed{.run = run->get<std::int64_t>(), .state = state->get<std::string>()};
  parsed.reportedLevel = optionalLevel(json, "reported_level");
  parsed.level = optionalLevel(json, "level");
  parsed.reason = optionalText(json, "reason");
  parsed.record = optionalText(json, "record");
  parsed.day = optionalText(json, "day");
  return parsed;
}

std::optional<GameService::Ticket> GameService::takeTicket() {
  // The run after a press of DAILY takes the daily ticket, every other run the ordinary one.
  TicketSlot& slot = dailyNext_ ? daily_ : ordinary_;
  // Cleared whether or not a ticket is found, so a press of DAILY counts for one run only.
  dailyNext_ = false;
  std::optional<Ticket> taken;
  // A ticket that came at 100 s is good until just before 18100 s, and only for the login it was
  // fetched with.
  if (slot.ticket && slot.token == bearer() && now_ - slot.at < kTicketSeconds) taken = slot.ticket;
  // The slot is emptied even when its ticket was not usable, and before askTicket, which does
  // nothing for a full slot.
  slot.ticket.reset();
  askTicket(slot);
  // Judged by the ticket's day, not by the press: a run that got no ticket is not a daily one.
  playingDaily_ = taken && !taken->day.empty();
  return taken;
}

// The reasons are tested in the order they have to be cleared: online, then logged in, then a
// ticket for this login.
GameService::Daily GameService::daily() const {
  if (!initialised_) return {.why = "offline"};
  if (bearer().empty()) return {.why = "log in to play"};
  if (!daily_.ticket || daily_.token != bearer()) return {.why = "getting today's track..."};
  return {.ready = true, .day = daily_.ticket->day};
}

bool GameService::playDaily() {
  if (!daily().ready) return false;
  dailyNext_ = true;
  return true;
}

void GameService::askTicket(TicketSlot& slot) {
  if (slot.asking || slot.ticket || !initialised_) return;
  // The token travels with the request, so the ticket is filed under the login that asked for it
  // even if the player changes meanwhile.
  const std::string token = bearer();
  if (token.empty()) return;
  slot.asking = true;
  std::weak_ptr<GameService*> self = self_;
  // The callback keeps this flag instead of the slot's reference, which would dangle once the
  // service is gone.
  const bool daily = &slot == &daily_;
  http_.send({.url = baseUrl_ + "/api/runs",
              .headers = {{"Authorization", "Bearer " + token}, {"Accept", "application/json"}},
              .body = daily ? R"({"daily":true})" : "{}"},
             [self, token, daily](const HttpReply& reply) {
               auto alive = self.lock();
               if (alive && *alive) (*alive)->ticketAnswered(daily ? (*alive)->daily_ : (*alive)->ordinary_, reply, token);
             });
}

void GameService::ticketAnswered(TicketSlot& slot, const HttpReply& reply, const std::string& token) {
  slot.asking = false;
  // A failed reply becomes a null value, which the test below refuses along with malformed ones.
  const Json json = reply.ok() ? Json::parse(reply.body, nullptr, false) : Json();
  const auto run = json.is_object() ? json.find("run") : json.end();
  const auto seed = json.is_object() ? json.find("seed") : json.end();
  // The seed may use all 64 bits but must be written as a non-negative integer; a negative or
  // fractional one counts as no ticket.
  if (!json.is_object() || run == json.end() || !run->is_number_integer() || seed == json.end() ||
      !seed->is_number_unsigned()) {
    log::warn("Game services: no ticket for a {} run ({}); asking again in {:.0f} s",
              &slot == &daily_ ? "daily" : "ranked", failure(reply), kTicketRetrySeconds);
    slot.retryAt = now_ + kTicketRetrySeconds;
    return;
  }
  slot.ticket = Ticket{run->get<std::int64_t>(), seed->get<std::uint64_t>(), optionalText(json, "day")};
  slot.token = token;
  // The age counts from the arrival of the reply, not from the request.
  slot.at = now_;
}

void GameService::loadTop(std::string_view board, int limit, BoardDone done, std::string_view day) {
  if (baseUrl_.empty()) {
    done(std::nullopt);
    return;
  }
  HttpRequest request{.method = "GET",
                      .url = baseUrl_ + std::string(wire::kLeaderboardsPath) + std::string(board) + "?" +
                             std::string(wire::kLimit) + "=" + std::to_string(limit) +
                             (day.empty() ? std::string() : "&day=" + std::string(day)),
                      .headers = {{"Accept", "application/json"}}};
  // The token is optional: without one the board is still asked for, just not on behalf of a
  // player.
  if (std::string token = bearer(); !token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
  std::weak_ptr<GameService*> self = self_;
  http_.send(std::move(request), [self, done = std::move(done)](const HttpReply& reply) {
    auto alive = self.lock();
    if (!alive || !*alive) return;
    std::optional<Board> parsed = reply.ok() ? parseBoard(reply.body) : std::nullopt;
    if (!parsed) {
      log::warn("Game services: the leaderboard could not be loaded ({})",
                !reply.error.empty() ? reply.error
                : reply.ok()         ? std::string("an unreadable reply")
                                     : "status " + std::to_string(reply.status));
    }
    done(std::move(parsed));
  });
}

std::optional<GameService::Board> GameService::parseBoard(std::string_view text) {
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto entries = json.find(wire::kEntries);
  if (entries == json.end() || !entries->is_array()) return std::nullopt;
  Board board;
  // The entries keep the order of the reply; nothing is sorted by rank here. A malformed one costs
  // only itself, whereas a missing list refuses the whole board.
  for (const Json& item : *entries) {
    if (std::optional<Entry> entry = keptEntry(item, "entry")) board.top.push_back(std::move(*entry));
  }
  // A null here is a normal answer for a player without an entry, so it is passed over without the
  // warning keptEntry would log.
  if (const auto own = json.find(wire::kMe); own != json.end() && !own->is_null()) {
    board.own = keptEntry(*own, "entry of the player's own");
  }
  board.day = optionalText(json, "day");
  return board;
}

}  // namespace rc
