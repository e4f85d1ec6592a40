// rail-cloud: the cloud service of Rail Charge. Exit codes: 0 stopped cleanly (SIGTERM or SIGINT),
// 1 the address could not be bound, 2 the data folder, the database, the TLS files or the web
// build could not be used, 64 a usage error. SIGHUP loads the TLS certificate and key again (for new connections).

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "api/CloudApi.h"
#include "app/CloudOptions.h"
#include "app/RequestLog.h"
#include "auth/PasswordHasher.h"
#include "http/HttpServer.h"
#include "http/Metrics.h"
#include "runs/DailyBoard.h"
#include "runs/RunStore.h"
#include "runs/RunsApi.h"
#include "runs/VerifierPool.h"
#include "store/CloudStore.h"
#include "store/SqlDatabase.h"
#include "web/WebBuild.h"

namespace {

using rc::cloud::RequestLog;

// Every idle client holds a descriptor: take all the process may have.
std::size_t raiseDescriptorLimit() {
  // Raises the soft limit to the hard one, which needs no privilege. The limit is read again
  // afterwards because setrlimit may fail, and the caller sizes its connection count by what is
  // really in force. If it can't be read at all, 1024 is assumed.
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  getrlimit(RLIMIT_NOFILE, &limit);
  return static_cast<std::size_t>(limit.rlim_cur);
}

// The first line of the file, without its line end.
bool readSecret(const std::string& file, std::string& password) {
  std::ifstream in(file);
  if (!in || !std::getline(in, password)) return false;
  while (!password.empty() && (password.back() == '\r' || password.back() == '\n')) password.pop_back();
  return true;
}

// "postgresql://user:secret@host/db": a colon in the part before the "@" of the authority.
bool urlHoldsPassword(const std::string& url) {
  const std::size_t start = url.find("://");
  if (start == std::string::npos) return false;
  const std::size_t end = url.find_first_of("/?", start + 3);
  const std::string authority = url.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
  const std::size_t at = authority.rfind('@');
  return at != std::string::npos && authority.substr(0, at).find(':') != std::string::npos;
}

// Anything without one of these prefixes is reported as SQLite. The result is only a label for the
// log and the health check; openDatabase gets the full string.
bool isPostgres(const std::string& database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

// The daily track's secret: the operator's (a file, or the environment, so that it never shows in
// the process list), else the one kept in the database, made at the first start. The log says
// where it came from, never what it is. Nothing when the operator's cannot be used.
std::optional<std::string> chooseDailySecret(const rc::cloud::CloudOptions& options, rc::cloud::CloudStore& store,
                                             RequestLog& log) {
  std::string secret;
  if (!options.dailySecretFile.empty()) {
    if (!readSecret(options.dailySecretFile, secret) || secret.empty()) {
      log.event("cannot read the daily secret file, or its first line is empty", {{"file", options.dailySecretFile}});
      return std::nullopt;
    }
    log.event("daily track", {{"secret", "from --daily-secret-file"}});
    return secret;
  }
  if (const char* given = std::getenv("RAIL_CLOUD_DAILY_SECRET"); given && *given) {
    log.event("daily track", {{"secret", "from RAIL_CLOUD_DAILY_SECRET"}});
    return std::string(given);
  }
  const std::string made = rc::cloud::newDailySecret();
  secret = store.keepSecret("daily", made);
  log.event("daily track", {{"secret", secret == made ? "none set: made one and kept it in the database"
                                                      : "none set: the one kept in the database"}});
  return secret;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<rc::cloud::CloudOptions> options = rc::cloud::parseCloudOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  RequestLog log(stdout);

  // SIGTERM, SIGINT and SIGHUP are taken by one thread, which stops the server or reloads its
  // certificate; no other thread sees them.
  sigset_t signalsTaken;
  sigemptyset(&signalsTaken);
  sigaddset(&signalsTaken, SIGTERM);
  sigaddset(&signalsTaken, SIGINT);
  sigaddset(&signalsTaken, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &signalsTaken, nullptr);
  signal(SIGPIPE, SIG_IGN);

  const std::size_t descriptors = raiseDescriptorLimit();
  const std::string kind = isPostgres(options->database) ? "postgresql" : "sqlite";
  std::error_code folderError;
  // A folder the service creates is its own alone; one that exists keeps the rights it was given.
  if (std::filesystem::create_directories(options->dataDir, folderError)) {
    std::filesystem::permissions(options->dataDir, std::filesystem::perms::owner_all, folderError);
  }
  if (folderError) {
    log.event("cannot use the data folder", {{"folder", options->dataDir}, {"error", folderError.message()}});
    return 2;
  }

  std::string password;
  if (!options->databasePasswordFile.empty() && !readSecret(options->databasePasswordFile, password)) {
    log.event("cannot read the database password file", {{"file", options->databasePasswordFile}});
    return 2;
  }
  if (kind == "postgresql" && urlHoldsPassword(options->database)) {
    log.event("warning: the database URL holds a password, which every user of this machine can read in the "
              "process list; use --db-password-file, PGPASSWORD or PGPASSFILE instead");
  }
  std::unique_ptr<rc::cloud::SqlDatabase> database;
  try {
    database = rc::cloud::openDatabase(options->database, options->workers + 2, password);
    rc::cloud::CloudStore(*database).migrate();
  } catch (const std::exception& error) {
    // The URL may carry a password: name only the kind of database.
    log.event("cannot open the database", {{"database", kind}, {"error", error.what()}});
    return 2;
  }

  rc::cloud::CloudStore store(*database);
  std::optional<std::string> dailySecret = chooseDailySecret(*options, store, log);
  if (!dailySecret) return 2;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t hashThreads = options->hashThreads ? options->hashThreads : std::clamp<std::size_t>(cores / 2, 1, 4);
  // Password checks may hold at most half the handler threads (and twice the hashing threads):
  // the rest stay free for stores and reads however many logins arrive.
  const std::size_t hashCallers = std::clamp<std::size_t>(options->workers / 2, 1, hashThreads * 2);
  rc::cloud::PasswordHasher hasher(hashThreads, hashCallers);
  std::optional<rc::cloud::WebBuild> game;
  if (!options->webDir.empty()) {
    std::string error;
    game = rc::cloud::WebBuild::load(options->webDir, error);
    if (!game) {
      log.event("cannot serve the web build", {{"folder", options->webDir}, {"error", error}});
      return 2;
    }
  }
  rc::cloud::ApiSettings settings;
  settings.databaseKind = kind;
  settings.linkToGame = game.has_value();
  settings.limits.registrationsPerAddress = options->registrationsPerAddress;
  rc::cloud::CloudApi api(store, hasher, settings);
  rc::cloud::Metrics metrics;
  api.observe(metrics);
  rc::cloud::RunStore runs(*database);
  rc::cloud::DailyBoard daily(runs, rc::cloud::DailyTrack(std::move(*dailySecret)));
  api.showDailyOnPage([&daily](std::int64_t limit) {
    std::string day = daily.today();
    std::vector<rc::cloud::ScoreEntry> top = daily.top(day, limit);
    return rc::cloud::DailyOnPage{std::move(day), std::move(top)};
  });
  std::unique_ptr<rc::cloud::VerifierPool> verifiers;
  if (!options->verifier.empty()) {
    const rc::cloud::VerifierDef verifier{.executable = options->verifier,
                                          .folder = options->dataDir + "/verify",
                                          .cpuSeconds = options->verifyCpuSeconds,
                                          .memoryMiB = options->verifyMemoryMiB,
                                          .wallSeconds = 4 * options->verifyCpuSeconds + 10};
    verifiers = std::make_unique<rc::cloud::VerifierPool>(
        runs, rc::cloud::VerifierPoolDef{.verifier = verifier,
                                         .workers = options->verifyWorkers,
                                         .leaseSeconds = options->verifyLeaseSeconds,
                                         .ranked =
                                             [&api, &daily](std::int64_t level) {
                                               api.scoreRaised(level);
                                               daily.noteScore(level);
                                             },
                                         .note = [&log](std::int64_t run, const std::string& what) {
                                           log.event("verifier", {{"run", run}, {"error", what}});
                                         }});
  } else {
    log.event("no verifier here: reported runs wait in the queue for an instance with --verifier");
  }
  rc::cloud::RunsApi runsApi(runs, daily, verifiers.get(), [&api](const rc::cloud::HttpRequest& request) {
    return api.bearerAccount(request);
  });
  rc::cloud::Router router;
  // Before the account calls: the leaderboard's POST is the report of a run.
  runsApi.install(router);
  api.install(router);
  if (game) game->install(router);

  rc::cloud::HttpLimits limits;
  limits.workers = options->workers;
  limits.trustForwardedFor = options->trustForwardedFor;
  // Behind a balancer every connection comes from the balancer: its own limits count clients.
  limits.maxConnectionsPerAddress = options->trustForwardedFor ? 0 : options->maxConnectionsPerAddress;
  limits.maxConnections = descriptors > options->workers + 128 ? descriptors - options->workers - 128 : 64;
  router.get("/metrics", [&metrics](const rc::cloud::HttpRequest&, rc::cloud::HttpResponse& response) {
    response.setBody(metrics.render(), "text/plain; version=0.0.4; charset=utf-8");
  }, rc::cloud::Runs::OnIoThread);
  metrics.addGauge("rail_cloud_database_connections_in_use", "Database connections busy with work.",
                   [&database] { return static_cast<double>(database->connectionsInUse()); });
  metrics.addGauge("rail_cloud_hash_in_use", "Password checks on the hashing pool, running or waiting.",
                   [&hasher] { return static_cast<double>(hasher.inUse()); });
  rc::cloud::HttpServer server(limits, router);
  server.observe(metrics);
  const bool tls = !options->certFile.empty();
  const rc::cloud::TlsFiles tlsFiles{options->certFile, options->keyFile};
  if (std::string error; tls && !server.replaceTls(tlsFiles, error)) {
    log.event("cannot load the certificate or key", {{"cert", options->certFile}, {"error", error}});
    return 2;
  }
  server.logRequestsWith([&log](const rc::cloud::HttpRequest& request, const rc::cloud::HttpResponse& response,
                                double millis) { log.request(request, response, millis); });
  const int port = server.bindTo(options->host, options->port);
  if (port < 0) {
    log.event("cannot listen", {{"address", options->host}, {"port", options->port}});
    return 1;
  }

  std::atomic<bool> stopping = false;
  std::thread signals([&] {
    while (true) {
      int signal = 0;
      sigwait(&signalsTaken, &signal);
      if (signal == SIGHUP && !stopping) {
        std::string error;
        if (!tls) {
          log.event("reload", {{"tls", false}});
        } else if (server.replaceTls(tlsFiles, error)) {
          log.event("reloaded the certificate", {{"cert", options->certFile}});
        } else {
          log.event("cannot reload the certificate or key; keeping the old ones",
                    {{"cert", options->certFile}, {"error", error}});
        }
        continue;
      }
      if (!stopping.exchange(true)) log.event("stopping", {{"signal", signal == SIGTERM ? "SIGTERM" : "SIGINT"}});
      server.requestStop();
      return;
    }
  });
  log.event("listening", {{"address", options->host},
                          {"port", port},
                          {"database", kind},
                          {"tls", tls},
                          {"workers", limits.workers},
                          {"hash_threads", hashThreads},
                          {"web_files", game ? game->files() : 0}});
  server.run();
  if (verifiers) verifiers->stop();
  if (!stopping.exchange(true)) pthread_kill(signals.native_handle(), SIGTERM);
  signals.join();
  log.event("stopped");
  return 0;
}
