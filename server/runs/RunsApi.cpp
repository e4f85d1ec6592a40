#include "runs/RunsApi.h"

#include <sodium.h>

#include <charconv>
#include <cstdint>

#include "api/JsonBody.h"
#include "api/Replies.h"
#include "runs/UnixTime.h"
#include "runs/VerifierPool.h"

namespace rc::cloud {
namespace {

// Seeds stay below 2^53, so a JSON reader with only doubles (a browser) reads them exactly.
constexpr std::uint64_t kSeedMask = (std::uint64_t{1} << 53) - 1;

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
  if (!value || !value->is_number_integer() || (value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX)) {
    return std::nullopt;
  }
  const auto id = value->get<std::int64_t>();
  return id >= 1 ? std::optional<std::int64_t>(id) : std::nullopt;
}

std::optional<std::int64_t> runId(std::string_view text) {
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size() || id < 1) return std::nullopt;
  return id;
}

}  // namespace

RunsApi::RunsApi(RunStore& runs, VerifierPool* pool, Bearer bearer, RunsSettings settings)
    : runs_(runs), pool_(pool), bearer_(std::move(bearer)), settings_(settings) {}

void RunsApi::install(Router& router) {
  router.post("/api/runs", [this](const HttpRequest& q, HttpResponse& r) { ticket(q, r); });
  router.post("/api/leaderboards/leaderboard", [this](const HttpRequest& q, HttpResponse& r) { report(q, r); });
  router.get("/api/runs/{run}", [this](const HttpRequest& q, HttpResponse& r) { show(q, r); });
}

void RunsApi::ticket(const HttpRequest& request, HttpResponse& response) {
  const std::optional<std::int64_t> account = bearer_(request);
  if (!account) return unauthorized(response);
  std::uint64_t seed = 0;
  randombytes_buf(&seed, sizeof seed);
  const std::int64_t now = unixSeconds();
  const RunTicket ticket = runs_.issue(*account, seed & kSeedMask, now, now + settings_.ticketSeconds);
  reply(response, 200, Json{{"run", ticket.run}, {"seed", ticket.seed}, {"expires", ticket.expires}});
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
  if (text.size() > settings_.maxRecordBytes) return refuse(response, 422, "The record is too large.");
  const ReportResult result = runs_.report(*account, *run, *level, text, unixSeconds());
  if (result.status != 202) return refuse(response, result.status, result.message);
  if (pool_) pool_->wake();
  reply(response, 202, Json{{"message", "checking"}, {"run", *run}, {"state", "queued"}});
}

void RunsApi::show(const HttpRequest& request, HttpResponse& response) {
  const std::optional<std::int64_t> id = runId(request.param("run"));
  const std::optional<RunState> run = id ? runs_.state(*id) : std::nullopt;
  if (!run) return refuse(response, 404, "There is no such run.");
  Json body{{"run", run->run}, {"state", run->state}};
  body["reported_level"] = run->reportedLevel ? Json(*run->reportedLevel) : Json(nullptr);
  if (run->level) body["level"] = *run->level;
  if (!run->reason.empty()) body["reason"] = run->reason;
  body["record"] = run->record;
  reply(response, 200, body);
}

}  // namespace rc::cloud
