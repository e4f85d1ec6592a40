#pragma once
// The verifier workers of one service instance: each thread takes the oldest queued run from the
// database (runs/RunStore.h), replays its record in a verifier process of its own
// (runs/VerifierProcess.h) and writes the verdict. Request threads never replay anything: a
// report only queues, so a flood of reports delays ranking and never an answer. Several
// instances on one PostgreSQL share the queue; a run whose worker died is taken again once its
// lease passes, and a run whose verifier fails `maxAttempts` times is refused, never retried for
// ever.
//
//   VerifierPool pool(runs, {.verifier = {.executable = "rail-charge", .folder = dir}, .workers = 2});
//   pool.wake();   // a report was queued here: no need to wait for the next look
//   pool.stop();   // finishes the replays under way

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "runs/RunStore.h"
#include "runs/VerifierProcess.h"

namespace rc::cloud {

struct VerifierPoolDef {
  VerifierDef verifier;
  int workers = 2;
  /// Seconds after which a run a worker took and never finished is taken again.
  int leaseSeconds = 120;
  /// Who takes the runs, kept with each run while it is checked (empty: this host and process).
  std::string instance{};
  int maxAttempts = 3;
  /// How often an idle worker looks for runs queued by other instances.
  int idleLookMs = 250;
  /// Called with the level of each verified run once it is ranked (the board's cache hears it).
  std::function<void(std::int64_t level)> ranked{};
  /// Told what went wrong with a run's replay or the database (the service's log).
  std::function<void(std::int64_t run, const std::string& what)> note{};
};

/// The verdict on `run` from what the verifier printed: the replay's own, or a refusal when its
/// level, seed or starting values are not those the report and the ticket allow.
RunVerdict judge(const ClaimedRun& run, const nlohmann::json& verdict);

class VerifierPool {
 public:
  VerifierPool(RunStore& runs, VerifierPoolDef def);
  ~VerifierPool();
  VerifierPool(const VerifierPool&) = delete;
  VerifierPool& operator=(const VerifierPool&) = delete;

  void wake();
  void stop();

 private:
  void work();
  bool verifyOne();

  RunStore& runs_;
  VerifierPoolDef def_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace rc::cloud
