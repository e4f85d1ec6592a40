/*
 * Worker threads turn queued runs into verdicts: work loops over verifyOne, which claims one run,
 * has it replayed in a separate process, and lets judge compare the replay with the claim before
 * the store is told. The queue lives in the database, so no list of runs is kept here. The stop
 * flag is read between runs, so stop waits for the replays under way.
 */
#include "runs/VerifierPool.h"

#include <unistd.h>

#include <string>

#include "runs/UnixTime.h"

namespace rc::cloud {
namespace {

RunVerdict refused(std::string reason) { return {.verified = false, .level = 0, .reason = std::move(reason)}; }

// A missing key or a value that is not an integer reads as 0, so a level printed as 12.5 is
// compared as level 0.
template <class T>
T number(const nlohmann::json& verdict, const char* key) {
  const auto found = verdict.find(key);
  return found != verdict.end() && found->is_number_integer() ? found->get<T>() : T{};
}

}  // namespace

// Seed and level must match exactly, coins are an upper bound and best a lower one: with
// allowedCoins 50 a start with 50 passes and 51 is refused.
RunVerdict judge(const ClaimedRun& run, const nlohmann::json& verdict) {
  if (verdict.value("verdict", "") != "ok") return refused(verdict.value("reason", "the replay refused the record"));
  const auto level = number<std::int64_t>(verdict, "level");
  const auto seed = number<std::uint64_t>(verdict, "seed");
  const auto coins = number<std::int64_t>(verdict, "coins");
  const auto best = number<std::int64_t>(verdict, "best");
  if (seed != run.seed) return refused("the record plays another seed than its ticket's");
  if (coins > run.allowedCoins) {
    return refused("the run started with " + std::to_string(coins) + " coins; the account held " +
                   std::to_string(run.allowedCoins) + " when its ticket was issued");
  }
  if (best < run.allowedBest) return refused("the run started from a lower best level than the account's");
  if (level != run.reportedLevel) {
    return refused("the record replays to level " + std::to_string(level) + ", not the reported " +
                   std::to_string(run.reportedLevel));
  }
  return {.verified = true, .level = level, .reason = {}};
}

VerifierPool::VerifierPool(RunStore& runs, VerifierPoolDef def) : runs_(runs), def_(std::move(def)) {
  if (def_.instance.empty()) {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    def_.instance = std::string(host) + ":" + std::to_string(::getpid());
  }
  // The threads start last because they read def_ without a lock; it must not change after this.
  for (int i = 0; i < def_.workers; ++i) threads_.emplace_back([this] { work(); });
}

VerifierPool::~VerifierPool() { stop(); }

void VerifierPool::wake() { wake_.notify_one(); }

void VerifierPool::stop() {
  stopping_ = true;
  wake_.notify_all();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void VerifierPool::work() {
  while (!stopping_) {
    // Stays false when verifyOne throws, so a failing database is asked again after a pause and
    // not in a tight loop.
    bool worked = false;
    try {
      worked = verifyOne();
    } catch (const std::exception& error) {
      // The database failed (busy, gone): the run stays queued or its lease runs out; look again.
      if (def_.note) def_.note(0, error.what());
    }
    if (worked) continue;
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(def_.idleLookMs), [this] { return stopping_.load(); });
  }
}

bool VerifierPool::verifyOne() {
  const std::int64_t now = unixSeconds();
  const std::optional<ClaimedRun> run = runs_.claim(now, now - def_.leaseSeconds, def_.instance);
  if (!run) return false;
  // With maxAttempts 3, a claim showing 3 attempts is still replayed; one showing 4 is refused
  // without starting a process.
  if (run->attempts > def_.maxAttempts) {
    runs_.finish(*run, refused("the verifier failed on this record " + std::to_string(def_.maxAttempts) + " times"),
                 unixMillis());
    return true;
  }
  const VerifierOutcome outcome = verifyRecord(def_.verifier, run->record, run->run);
  switch (outcome.kind) {
    case VerifierOutcome::Kind::Verdict: {
      const RunVerdict verdict = judge(*run, outcome.verdict);
      if (runs_.finish(*run, verdict, unixMillis()) && verdict.verified && def_.ranked) def_.ranked(verdict.level);
      break;
    }
    // A limit is a final refusal, while a failure below gives the run back for another try.
    case VerifierOutcome::Kind::Limit: runs_.finish(*run, refused(outcome.detail), unixMillis()); break;
    case VerifierOutcome::Kind::Failed:
      if (def_.note) def_.note(run->run, outcome.detail);
      runs_.release(*run);
      break;
  }
  return true;
}

}  // namespace rc::cloud
