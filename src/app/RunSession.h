#pragma once
// RunSession: the recording and the playback of a game's runs (app/RunRecord.h). Every run — one
// load of the game scene — is seeded when the scene is built: the first with the game's seed, each
// later one with a seed drawn from it (or, when a record plays, with the record's seed and
// starting values, or with the seed of the service's ticket when the game service has one ready,
// so that the run can be ranked). The session records every run's inputs as they happen, so the
// run just played can be sent or written whatever else the game does — a ticketed run's record is
// what the game service's report at its game over carries; a record being played is also the
// World's advertisement service, which shows, completes and skips ads exactly where the record says.
//
//   if (!replay || !replay->versioned()) addHouseAds(world, true);   // before the session
//   RunSession session(world, {.seed = 4, .replay = replay, .keepAll = true});
//   world.loadScene(firstSceneIndex());
//   ...frames...
//   writeFileAtomic("run.txt", session.recording());
//   if (!session.fault().empty()) { ...an input of the record the run could not take... }

#include <cstdint>
#include <memory>
#include <string>

#include "app/RunRecord.h"

namespace rc {

class ReplayFile;
class RecordPlayer;
class RunRecorder;
class World;

struct RunSessionDef {
  std::uint64_t seed = 1;
  /// A record to play (the older form plays through the pointer instead, not here).
  std::shared_ptr<ReplayFile> replay{};
  /// Keep every run's inputs (for --record); otherwise only the current run's.
  bool keepAll = false;
};

class RunSession {
 public:
  /// Adds its systems to `world` (after its ad service) and takes RunInputs' hooks until destroyed.
  RunSession(World& world, RunSessionDef def);
  ~RunSession();
  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

  /// Every run recorded so far (or, without keepAll, the current one), as a record file.
  std::string recording() const;
  /// The current run alone, as a record file (what a report of the run carries).
  std::string currentRun() const;
  /// What the current run started from.
  const RunStart& currentStart() const;
  /// Runs started so far.
  int runsStarted() const { return runs_; }
  /// True while the current run holds a ticket of the service (it will be replayed to be ranked).
  bool ranked() const { return ticketRun_ != 0; }
  /// The first input of the played record that its run could not take (empty: none).
  const std::string& fault() const;
  /// True while the played record's current run has inputs still to come.
  bool inputsLeft() const;

 private:
  void runStarts();

  World& world_;
  RunSessionDef def_;
  RecordPlayer* player_ = nullptr;
  RunRecorder* recorder_ = nullptr;
  int runs_ = 0;
  std::int64_t ticketRun_ = 0;  // the current run's ticket (0: none, it is not ranked)
};

}  // namespace rc
