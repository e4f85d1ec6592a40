#pragma once
// One replay of a run record by the game's own verifier (`rail-charge --verify FILE`), a process
// of its own that limits its CPU time and memory itself, and that this side also kills once a wall
// time passes: a hostile record can end that process, never this one, and never stall a worker.
//
//   VerifierOutcome outcome = verifyRecord({.executable = "rail-charge", .folder = dir}, record);
//   if (outcome.kind == VerifierOutcome::Kind::Verdict) use(outcome.verdict);

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace rc::cloud {

struct VerifierDef {
  std::string executable;  ///< the game's executable
  std::string folder;      ///< where the record's file is written for it
  int cpuSeconds = 20;
  int memoryMiB = 1024;    ///< 0: none
  int wallSeconds = 60;    ///< killed after this, however little CPU it used
};

struct VerifierOutcome {
  enum class Kind {
    Verdict,   ///< the verifier printed its verdict
    Limit,     ///< it was ended by its CPU or memory limit or the wall time
    Failed,    ///< it could not be started or ended without a verdict (worth another try)
  } kind = Kind::Failed;
  nlohmann::json verdict;
  std::string detail;
};

/// Runs the verifier on `record` (written to a file in `def.folder`, removed afterwards).
VerifierOutcome verifyRecord(const VerifierDef& def, const std::string& record, std::int64_t id);

}  // namespace rc::cloud
