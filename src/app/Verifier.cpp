/*
 * Judges one run record by playing it headless and prints the verdict as a line of JSON. The steps
 * depend on their order: the process limits come before the file is opened, unfit turns away
 * records that need no playing, and the data folder is switched before the runner is made. A
 * refusal is a verdict like any other, so it gives the same exit code as "ok".
 */
#include "app/Verifier.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/ExitCodes.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayFile.h"
#include "app/ScratchFolder.h"
#include "game/flow/RunInputs.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace rc {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro, while Clang answers through __has_feature. The second test is nested
// because a compiler without __has_feature could not parse the call.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// A limit that cannot be set is logged and the verification goes on without it.
void limit(int resource, rlim_t soft, rlim_t hard, const char* what) {
  const rlimit bound{soft, hard};
  if (::setrlimit(resource, &bound) != 0) log::warn("Verify: the {} limit could not be set: {}", what, std::strerror(errno));
}

void applyLimits(const VerifyDef& def) {
  if (def.cpuSeconds > 0) {
    // The soft limit sends SIGXCPU, which ends the process; the hard one a second later, SIGKILL.
    const auto seconds = static_cast<rlim_t>(def.cpuSeconds);
    limit(RLIMIT_CPU, seconds, seconds + 1, "CPU time");
  }
  if (def.memoryMiB > 0 && !kAddressSanitizer) {
    // Shifting by 20 turns MiB into bytes: 1024 becomes 1073741824.
    const rlim_t bytes = static_cast<rlim_t>(def.memoryMiB) << 20;
    limit(RLIMIT_AS, bytes, bytes, "memory");
  }
}

// The ordered form keeps the keys as listed here, so "verdict" comes first.
nlohmann::ordered_json refused(const std::string& reason) { return {{"verdict", "refused"}, {"reason", reason}}; }

// Why the file cannot be a ranked run's record before anything plays; empty when it can.
std::string unfit(const VerifyDef& def) {
  const Result<std::shared_ptr<ReplayFile>> opened = ReplayFile::open(def.file, def.maxBytes);
  if (!opened) return "the record does not parse: " + opened.error();
  const ReplayFile* record = opened.value().get();
  // Tested before the version: the older form reports simulation 0 and would otherwise be refused
  // as a version mismatch.
  if (!record->versioned()) return "not a run record (no 'record' line first)";
  if (record->simulation() != kSimulationVersion) {
    return fmt::format("recorded by simulation version {}, this verifier plays {}: update the game",
                       record->simulation(), kSimulationVersion);
  }
  if (record->runs() != 1) return fmt::format("the record holds {} runs, not one", record->runs());
  return {};
}

}  // namespace

int runVerify(const VerifyDef& def, std::ostream& out) {
  applyLimits(def);
  // A folder of its own for the run's progress store, gone when the verdict is out.
  const ScratchFolder folder("rail-verify");
  if (folder.path().empty()) {
    std::cerr << "rail-charge: no throwaway data folder could be made for the verifier: " << std::strerror(errno) << "\n";
    return exitcode::kFileFailed;
  }
  if (const std::string why = unfit(def); !why.empty()) {
    out << refused(why).dump() << std::endl;
    return exitcode::kDone;
  }
  // `folder` was declared before the runner, so it is destroyed after it and the runner never
  // outlives its data folder.
  DataFolder::setOverride(folder.path());
  RunOptions run;
  run.replayFile = def.file;
  run.ads = false;
  run.replayMaxBytes = def.maxBytes;
  run.quiet = true;
  HeadlessRunner runner(run);
  runner.run();
  const RunSummary& summary = runner.summary();
  nlohmann::ordered_json verdict;
  // The fault is looked at first: a run that could not take an input is refused with that reason
  // even if it reached a game over.
  if (!summary.fault.empty()) {
    verdict = refused(summary.fault);
  } else if (!summary.over) {
    verdict = refused("the run does not end in a game over after its last input");
  } else {
    verdict = {{"verdict", "ok"},         {"level", summary.bestLevel},   {"seed", summary.start.seed},
               {"coins", summary.start.coins}, {"best", summary.start.best}, {"steps", summary.frames}};
  }
  out << verdict.dump() << std::endl;
  return exitcode::kDone;
}

}  // namespace rc
