// rail-cloud: the cloud service of Rail Charge. Exit codes: 0 stopped cleanly (SIGTERM or SIGINT),
// 1 the address could not be bound, 2 the data folder, the database or the TLS files could not be
// used, 64 a usage error.

#include <openssl/ssl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>

#include "api/CloudApi.h"
#include "app/CloudOptions.h"
#include "app/RequestLog.h"
#include "auth/PasswordHasher.h"
#include "http/CloudHttpServer.h"
#include "store/CloudStore.h"
#include "store/SqlDatabase.h"

namespace {

using rc::cloud::RequestLog;

// Every idle client holds a descriptor: take all the process may have.
std::size_t raiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  getrlimit(RLIMIT_NOFILE, &limit);
  return static_cast<std::size_t>(limit.rlim_cur);
}

using TlsContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

TlsContext loadTls(const std::string& cert, const std::string& key) {
  TlsContext context(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
  if (!context || SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) != 1 ||
      SSL_CTX_use_certificate_chain_file(context.get(), cert.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(context.get(), key.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(context.get()) != 1) {
    return TlsContext(nullptr, &SSL_CTX_free);
  }
  SSL_CTX_set_mode(context.get(), SSL_MODE_ENABLE_PARTIAL_WRITE);
  return context;
}

bool isPostgres(const std::string& database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<rc::cloud::CloudOptions> options = rc::cloud::parseCloudOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  RequestLog log(stdout);

  // SIGTERM and SIGINT are taken by one thread, which stops the server; no other thread sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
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

  std::unique_ptr<rc::cloud::SqlDatabase> database;
  try {
    database = rc::cloud::openDatabase(options->database, options->workers + 2);
    rc::cloud::CloudStore(*database).migrate();
  } catch (const std::exception& error) {
    // The URL may carry a password: name only the kind of database.
    log.event("cannot open the database", {{"database", kind}, {"error", error.what()}});
    return 2;
  }

  TlsContext tls(nullptr, &SSL_CTX_free);
  if (!options->certFile.empty()) {
    tls = loadTls(options->certFile, options->keyFile);
    if (!tls) {
      log.event("cannot load the certificate or key", {{"cert", options->certFile}});
      return 2;
    }
  }

  rc::cloud::CloudStore store(*database);
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t hashThreads = options->hashThreads ? options->hashThreads : std::clamp<std::size_t>(cores / 2, 1, 4);
  rc::cloud::PasswordHasher hasher(hashThreads, hashThreads * 8);
  rc::cloud::ApiSettings settings;
  settings.databaseKind = kind;
  rc::cloud::CloudApi api(store, hasher, settings);
  rc::cloud::Router router;
  api.install(router);

  rc::cloud::HttpLimits limits;
  limits.workers = options->workers;
  limits.maxConnections = descriptors > options->workers + 128 ? descriptors - options->workers - 128 : 64;
  rc::cloud::CloudHttpServer server(limits, tls.get());
  server.route(router, options->trustForwardedFor);
  server.set_payload_max_length(256 * 1024);
  server.logRequestsWith([&log](const rc::cloud::HttpRequest& request, const rc::cloud::HttpResponse& response,
                                double millis) { log.request(request, response, millis); });
  const int port = server.bindTo(options->host, options->port);
  if (port < 0) {
    log.event("cannot listen", {{"address", options->host}, {"port", options->port}});
    return 1;
  }

  std::atomic<bool> stopping = false;
  std::thread signals([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    if (!stopping.exchange(true)) log.event("stopping", {{"signal", signal == SIGTERM ? "SIGTERM" : "SIGINT"}});
    server.requestStop();
  });
  log.event("listening", {{"address", options->host},
                          {"port", port},
                          {"database", kind},
                          {"tls", static_cast<bool>(tls)},
                          {"workers", limits.workers},
                          {"hash_threads", hashThreads}});
  server.run();
  if (!stopping.exchange(true)) pthread_kill(signals.native_handle(), SIGTERM);
  signals.join();
  log.event("stopped");
  return 0;
}
