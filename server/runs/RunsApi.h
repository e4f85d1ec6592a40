#pragma once
// The calls of verified runs: a ticket to play, the report of a run at its game over, a run's
// state and record, and the daily track's board. Only a run the verifier replayed to its reported
// level reaches a leaderboard.
//
//   RunsApi runs(store, daily, pool, [&](const HttpRequest& r) { return api.bearerAccount(r); });
//   runs.install(router);   // before the other leaderboard routes: its POST is the one that counts
//
// Routes and replies:
//   POST /api/runs                       Bearer, {} or {daily}   -> {run, seed, expires} (+ day when daily)
//   POST /api/leaderboards/leaderboard   Bearer, {score, run, record} -> 202 {message: "checking", run, state}
//                                        (a bare {score} is 422: nothing without its run is ranked)
//   GET  /api/runs/{run}                 -> {run, state, reported_level, level?, reason?, record, day?}
//   GET  /api/runs/{run}/record          -> the record as a text file
//   GET  /api/leaderboards/daily?day=YYYY-MM-DD&limit=N -> {day, seed, entries, me}

#include <cstdint>
#include <functional>
#include <optional>

#include "http/Router.h"
#include "runs/RunStore.h"

namespace rc::cloud {

class DailyBoard;
class VerifierPool;

struct RunsSettings {
  std::int64_t ticketSeconds = 6 * 3600;  ///< how long a ticket may wait for its report
  std::size_t maxRecordBytes = 200 * 1024;  ///< a larger record is refused (a 1,000-level run takes 28 KiB)
};

class RunsApi {
 public:
  using Bearer = std::function<std::optional<std::int64_t>(const HttpRequest&)>;
  /// `pool` may be null (no verifier configured): reports then wait in the queue.
  RunsApi(RunStore& runs, DailyBoard& daily, VerifierPool* pool, Bearer bearer, RunsSettings settings = {});

  void install(Router& router);

 private:
  void ticket(const HttpRequest& request, HttpResponse& response);
  void report(const HttpRequest& request, HttpResponse& response);
  void show(const HttpRequest& request, HttpResponse& response);
  void record(const HttpRequest& request, HttpResponse& response);
  void dailyBoard(const HttpRequest& request, HttpResponse& response);

  RunStore& runs_;
  DailyBoard& daily_;
  VerifierPool* pool_;
  Bearer bearer_;
  RunsSettings settings_;
};

}  // namespace rc::cloud
