/*
 * Readies a ranked run from the service to be watched in a folder apart from the player's own.
 * prepareWatch serves the command line: it fetches the run, then points the options at its record.
 * WatchedRun::begin starts from a run already at hand and opens the replay itself. Both go through
 * watchRefusal and then enterWatchFolder, but only WatchedRun puts the player's folder and service
 * address back, when it is destroyed.
 */
#include "app/WatchRun.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/ReplayFile.h"
#include "app/RunRecord.h"
#include "game/flow/RunInputs.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "services/cloud/CloudHandler.h"

namespace rc {
namespace {

// The simulation version the record's header names; none when its first line is no header.
std::optional<int> recordSimulation(const std::string& record) {
  // Blank lines and comments before the header are passed over; the first other line decides. "#
  // note" followed by "record format=1 simulation=2" gives 2, while a record that opens with "down
  // 12" gives none.
  std::istringstream lines(record);
  std::string line, why;
  while (std::getline(lines, line)) {
    const std::optional<RecordLine> parsed = parseRecordLine(line, why);
    if (!parsed) return std::nullopt;
    if (parsed->kind == RecordLineKind::Blank) continue;
    if (parsed->kind != RecordLineKind::Header) return std::nullopt;
    return parsed->simulation;
  }
  return std::nullopt;
}

// The service to watch from: the command line's, else the player's preferences' "baseUrl".
std::string serviceAddress(const CommandLine& options) {
  // Trailing slashes are cut off below. An address of slashes alone ends up empty, which
  // prepareWatch treats as no service given.
  std::string url = options.cloudUrl.empty() ? Preferences({}).getString("baseUrl", "") : options.cloudUrl;
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// Asks the service for the run and waits for the answer (the client's own time limit bounds it):
// nothing else runs yet, the run cannot start without its record.
GameService::RunAnswer fetchRun(const std::string& url, std::int64_t run) {
  // Declared before the service that is built on it, so it is destroyed after it.
  HttpClient http;
  GameService service(http);
  service.configure(url, {});
  std::optional<GameService::RunAnswer> answer;
  // The callback writes to a local by reference; that holds because the function does not return
  // until the answer is there.
  service.loadRun(run, [&answer](const GameService::RunAnswer& got) { answer = got; });
  while (!answer) {
    http.deliver();
    // The second test skips the pause once deliver() has brought the answer; the 5 ms keep the
    // wait from spinning.
    if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return *answer;
}

// Writes the record into `folder` and moves the game there with the cloud switched off; the
// player's volumes and quality choices come along, so the watched run sounds and looks as the
// player's own game does. The record's file, or "" when it could not be written.
std::string enterWatchFolder(const std::string& record, const std::string& folder) {
  const std::filesystem::path file = std::filesystem::path(folder) / "watched-run.txt";
  // A failure here returns before any override is set, so the game stays where it was.
  if (folder.empty() || !writeFileAtomic(file, record)) return {};
  std::error_code ignored;
  // Must come before setOverride, after which DataFolder::path() would no longer name the player's
  // folder. A failed copy is ignored and the run is watched without those settings.
  std::filesystem::copy_file(DataFolder::path() / "settings.json", std::filesystem::path(folder) / "settings.json",
                             ignored);
  DataFolder::setOverride(folder);
  CloudHandler::setBaseUrlOverride("");
  return file.string();
}

}  // namespace

// Returns the reason as text, or an empty string when the run can be watched. The run's state is
// tested before its record is read, so a run still being checked is reported as such and not as
// one with an unreadable record.
std::string watchRefusal(const GameService::RunState& run) {
  if (run.refused()) return fmt::format("run {} was not ranked ({}); only verified runs can be watched", run.run, run.reason);
  if (run.state == "ticket") return fmt::format("run {} was never reported; only verified runs can be watched", run.run);
  if (run.pending()) {
    return fmt::format("run {} is still being checked; only verified runs can be watched, try again shortly", run.run);
  }
  const std::optional<int> simulation = recordSimulation(run.record);
  if (!simulation) return fmt::format("run {} has no record this game can read", run.run);
  if (*simulation != kSimulationVersion) {
    return fmt::format("run {} was played on simulation version {}; this game plays version {}: update the game",
                       run.run, *simulation, kSimulationVersion);
  }
  return {};
}

// An exit code means stop; nothing means the options are ready and the game can start. The caller
// provides `folder` and must keep it while the run plays, since the replay file lies in it.
std::optional<int> prepareWatch(CommandLine& options, const std::string& folder, std::ostream& err) {
  const std::string url = serviceAddress(options);
  if (url.empty()) {
    err << "rail-charge: --watch needs the cloud service: give --cloud-url URL, or set \"baseUrl\" in prefs.json\n";
    return exitcode::kCannotWatch;
  }
  if (const std::string why = HttpClient::refusal(url); !why.empty()) {
    err << "rail-charge: the cloud service " << url << " cannot be used: " << why << "\n";
    return exitcode::kCannotWatch;
  }
  // Checked before the fetch, so the service is not asked for a run that could not be stored.
  if (folder.empty()) {
    err << "rail-charge: no throwaway data folder could be made for the watched run\n";
    return exitcode::kFileFailed;
  }
  const GameService::RunAnswer answer = fetchRun(url, options.watch);
  using Outcome = GameService::RunAnswer::Outcome;
  if (answer.outcome == Outcome::NoSuchRun) {
    err << "rail-charge: the service at " << url << " has no run " << options.watch << "\n";
    return exitcode::kCannotWatch;
  }
  if (answer.outcome != Outcome::Found) {
    err << "rail-charge: run " << options.watch << " could not be fetched from " << url << " (" << answer.detail
        << ")\n";
    return exitcode::kServiceFailed;
  }
  // answer.run is dereferenced only past the two outcome tests, once the run is known to be found.
  if (const std::string why = watchRefusal(*answer.run); !why.empty()) {
    err << "rail-charge: " << why << "\n";
    return exitcode::kCannotWatch;
  }
  const std::string record = enterWatchFolder(answer.run->record, folder);
  if (record.empty()) {
    err << "rail-charge: the record of run " << options.watch << " could not be written to " << folder << "\n";
    return exitcode::kFileFailed;
  }
  options.run.replayFile = record;
  return std::nullopt;
}

// Remembers the folder and the address in force before begin() calls enterWatchFolder, which
// replaces both.
WatchedRun::WatchedRun()
    : folder_("rail-watch"), playerFolder_(DataFolder::path()), playerService_(CloudHandler::baseUrlOverride()) {}

// The body runs before the members are destroyed, so the game has left the watch folder by the
// time folder_ goes.
WatchedRun::~WatchedRun() {
  DataFolder::setOverride(playerFolder_);
  CloudHandler::setBaseUrlOverride(playerService_);
}

Result<std::unique_ptr<WatchedRun>> WatchedRun::begin(const GameService::RunState& run) {
  using Begun = Result<std::unique_ptr<WatchedRun>>;
  // Refused before a WatchedRun exists, so nothing has been switched yet.
  if (const std::string why = watchRefusal(run); !why.empty()) return Begun::failure(why);
  std::unique_ptr<WatchedRun> watched(new WatchedRun());
  const std::string record = enterWatchFolder(run.record, watched->folder_.path());
  if (record.empty()) return Begun::failure("its record could not be written to a folder of its own");
  Result<std::shared_ptr<ReplayFile>> replay = ReplayFile::open(record);
  // By now the overrides are set; returning destroys `watched`, whose destructor restores them.
  if (!replay) return Begun::failure(replay.error());
  watched->replay_ = std::move(replay).value();
  return watched;
}

}  // namespace rc
