/*
 * Answers the HTTP routes for tickets, reports, run lookups and the daily board. The handlers
 * check their input, refuse at the first thing wrong, and leave the stored data to RunStore and
 * DailyBoard. A player's run passes through them in order: ticket gives out an id and a seed,
 * report takes the id back with a level and a record, and show tells the state. A report is
 * answered 202 because its verdict comes later, from a worker.
 */
#include "runs/RunsApi.h"

#include <sodium.h>

#include <charconv>
#include <cstdint>

#include "api/BoardReplies.h"
#include "api/JsonBody.h"
#include "api/Replies.h"
#include "runs/DailyBoard.h"
#include "runs/UnixTime.h"
#include "runs/VerifierPool.h"

namespace rc::cloud {
namespace {

void unauthorized(HttpResponse& response) {
  response.setHeader("WWW-Authenticate", "Bearer");
  refuse(response, 401, "Unauthenticated.");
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
  // A number written with a decimal point passes when it is whole: 7.0 is 7, and 7.5 is refused.
  // The range is tested before the cast, since casting a double the integer cannot hold is
  // undefined.
  if (value->is_number_float()) {
    const double score = value->get<double>();
    if (score >= 0 && score <= 2147483647.0 && score == static_cast<double>(static_cast<std::int64_t>(score))) {
      return static_cast<std::int64_t>(score);
    }
  }
  return std::nullopt;
}

// A run's id: a positive integer.
std::optional<std::int64_t> readRun(const nlohmann::json* value) {
  // The JSON library counts unsigned numbers as integers too, so those above INT64_MAX are turned
  // away before the conversion could wrap them. Unlike a score, 7.0 is refused here.
  if (!value || !value->is_number_integer() || (value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX)) {
    return std::nullopt;
  }
  const auto id = value->get<std::int64_t>();
  return id >= 1 ? std::optional<std::int64_t>(id) : std::nullopt;
}

std::optional<std::int64_t> runId(std::string_view text) {
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text must be used up: "12a" stops early and is refused, as are an empty text, "0"
  // and a number too large for 64 bits.
  if (error != std::errc() || end != text.data() + text.size() || id < 1) return std::nullopt;
  return id;
}

}  // namespace

RunsApi::RunsApi(RunStore& runs, DailyBoard& daily, VerifierPool* pool, Bearer bearer, RunsSettings settings)
    : runs_(runs), daily_(daily), pool_(pool), bearer_(std::move(bearer)), settings_(settings) {}

// The lambdas keep `this`, so this object must outlive the router's use of them. They take the
// default, the pool, because the handlers block on the database. {run} matches a single segment,
// so it does not cover the /record path.
void RunsApi::install(Router& router) {
  router.post("/api/runs", [this](const HttpRequest& q, HttpResponse& r) { ticket(q, r); });
  router.post("/api/leaderboards/leaderboard", [this](const HttpRequest& q, HttpResponse& r) { report(q, r); });
  router.get("/api/leaderboards/daily", [this](const HttpRequest& q, HttpResponse& r) { dailyBoard(q, r); });
  router.get("/api/runs/{run}", [this](const HttpRequest& q, HttpResponse& r) { show(q, r); });
  router.get("/api/runs/{run}/record", [this](const HttpRequest& q, HttpResponse& r) { record(q, r); });
}

void RunsApi::ticket(const HttpRequest& request, HttpResponse& response) {
  const std::optional<std::int64_t> account = bearer_(request);
  if (!account) return unauthorized(response);
  // No body at all asks for an ordinary run, as `{}` does.
  bool daily = false;
  if (!request.body.empty()) {
    const JsonBody body = JsonBody::read(request);
    if (!body.ok()) return refuse(response, body.status(), body.error());
    const nlohmann::json* wanted = body.member("daily");
    if (wanted && !wanted->is_boolean()) return refuse(response, 422, "The daily field must be true or false.");
    daily = wanted && wanted->get<bool>();
  }
  // The clock is read once, so the day, the issue time and the expiry agree even at midnight.
  const std::int64_t now = unixSeconds();
  // A daily ticket's day is the day it is issued: its run stands on that day's board whenever it
  // is reported within the ticket's time.
  std::optional<std::string> day;
  std::uint64_t seed = 0;
  if (daily) {
    day = utcDay(now);
    seed = daily_.seedOf(*day);
  } else {
    randombytes_buf(&seed, sizeof seed);
  }
  // The mask cuts the random 64 bits to the 53 that a double holds exactly; a daily seed is masked
  // already and does not change.
  const RunTicket ticket = runs_.issue(*account, seed & kSeedMask, now, now + settings_.ticketSeconds, day);
  Json body{{"run", ticket.run}, {"seed", ticket.seed}, {"expires", ticket.expires}};
  if (ticket.day) body["day"] = *ticket.day;
  reply(response, 200, body);
}

void RunsApi::report(const HttpRequest& request, HttpResponse& response) {
  const std::optional<std::int64_t> account = bearer_(request);
  if (!account) return unauthorized(response);
  const JsonBody body = JsonBody::read(request);
  if (!body.ok()) return refuse(response, body.status(), body.error());
  const std::optional<std::int64_t> level = readScore(body.member("score"));
  if (!level) return refuse(response, 422, "The score must be a whole number from 0 to 2147483647.");
  const std::optional<std::int64_t> run = readRun(body.member("run"));
  const nlohmann::json* record = body.member("record");
  if (!run || !record || !record->is_string()) {
    return refuse(response, 422, "A score is ranked only with its run: send the run's id and its record too.");
  }
  const std::string& text = record->get_ref<const std::string&>();
  // Checked before the store is called, so an oversized record never reaches the database.
  if (text.size() > settings_.maxRecordBytes) return refuse(response, 422, "The record is too large.");
  const ReportResult result = runs_.report(*account, *run, *level, text, unixSeconds());
  if (result.status != 202) return refuse(response, result.status, result.message);
  // Woken only after the run is stored, so that a worker can find it. Without a pool the run stays
  // queued.
  if (pool_) pool_->wake();
  reply(response, 202, Json{{"message", "checking"}, {"run", *run}, {"state", "queued"}});
}

void RunsApi::show(const HttpRequest& request, HttpResponse& response) {
  // A malformed id gets the same 404 as an unknown run, without a database read.
  const std::optional<std::int64_t> id = runId(request.param("run"));
  const std::optional<RunState> run = id ? runs_.state(*id) : std::nullopt;
  if (!run) return refuse(response, 404, "There is no such run.");
  Json body{{"run", run->run}, {"state", run->state}};
  // Present even before a report, as null, while level, reason and day are left out when there are
  // none.
  body["reported_level"] = run->reportedLevel ? Json(*run->reportedLevel) : Json(nullptr);
  if (run->level) body["level"] = *run->level;
  if (!run->reason.empty()) body["reason"] = run->reason;
  body["record"] = run->record;
  if (run->day) body["day"] = *run->day;
  reply(response, 200, body);
}

void RunsApi::record(const HttpRequest& request, HttpResponse& response) {
  const std::optional<std::int64_t> id = runId(request.param("run"));
  const std::optional<RunState> run = id ? runs_.state(*id) : std::nullopt;
  // A ticket not yet reported has an empty record, so it is a 404 here though show finds it.
  if (!run || run->record.empty()) return refuse(response, 404, "There is no record of such a run.");
  // A download of the file `rail-charge --replay` plays, never a page the browser would render.
  response.setHeader("Content-Disposition", "attachment; filename=\"rail-charge-run-" + std::to_string(*id) + ".txt\"");
  // Keeps browsers from guessing another type than the plain text set below.
  response.setHeader("X-Content-Type-Options", "nosniff");
  response.setBody(run->record, "text/plain; charset=utf-8");
}

void RunsApi::dailyBoard(const HttpRequest& request, HttpResponse& response) {
  const std::optional<std::int64_t> limit = readLimit(request);
  if (!limit) return refuse(response, 422, kLimitMessage);
  // Read once, so the default day and the test for a day to come use the same date.
  const std::string today = daily_.today();
  const std::string day = request.query("day").value_or(today);
  const std::optional<std::int64_t> number = dayNumber(day);
  if (!number) return refuse(response, 422, "The day must be a date written as YYYY-MM-DD.");
  // A day to come has no board, and its seed stays unknown until it begins.
  if (*number > *dayNumber(today)) return refuse(response, 404, "That day's track has not begun yet.");
  Json entries = Json::array();
  for (const ScoreEntry& entry : daily_.top(day, *limit)) entries.push_back(scoreJson(entry));
  // Stays null without a valid sign-in or a score that day; the board is answered either way,
  // where ticket and report would refuse with 401.
  Json me = nullptr;
  if (request.hasHeader("Authorization")) {
    if (const std::optional<std::int64_t> account = bearer_(request)) {
      if (const std::optional<ScoreEntry> own = daily_.scoreOf(*account, day)) me = scoreJson(*own);
    }
  }
  reply(response, 200,
        Json{{"day", day}, {"seed", daily_.seedOf(day)}, {"entries", std::move(entries)}, {"me", std::move(me)}});
}

}  // namespace rc::cloud
