#include "app/CloudOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>

namespace rc::cloud {
namespace {

// "127.0.0.1:8080", "[::1]:8080" or "localhost:0".
bool splitListen(const std::string& text, std::string& host, int& port) {
  // The last colon is the separator, since an IPv6 host has colons of its own: "[::1]:8080" gives
  // "[::1]" and 8080, and the brackets are dropped below.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string digits = text.substr(colon + 1);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // The number must use up all the digits: "80x", an empty port and 70000 are refused, as is the
  // empty host of "[]:80".
  return !host.empty() && error == std::errc() && end == digits.data() + digits.size() && port >= 0 && port <= 65535;
}

std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/rail-cloud";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/rail-cloud";
}

}  // namespace

std::optional<CloudOptions> parseCloudOptions(int argc, char** argv, int& exitCode) {
  CloudOptions options;
  std::string listen = "127.0.0.1:8080";
  CLI::App app{"rail-cloud: accounts, progress storage and the leaderboard of Rail Charge"};
  // Every option may also come from the environment (RAIL_CLOUD_<NAME>) or from the file of
  // --config ("name = value" lines); the command line wins over both.
  app.set_config("--config", "", "a file of options, one \"name = value\" a line (TOML)");
  app.add_option("--listen", listen, "address and port to listen on (port 0 picks a free one)")
      ->envname("RAIL_CLOUD_LISTEN");
  app.add_option("--db", options.database, "postgresql:// URL, or an SQLite file (default: in the data folder)")
      ->envname("RAIL_CLOUD_DB");
  app.add_option("--db-password-file", options.databasePasswordFile,
                 "file holding the PostgreSQL password (else PGPASSWORD or PGPASSFILE, as libpq reads them)")
      ->envname("RAIL_CLOUD_DB_PASSWORD_FILE")
      ->check(CLI::ExistingFile);
  app.add_option("--daily-secret-file", options.dailySecretFile,
                 "file holding the daily track's secret (else RAIL_CLOUD_DAILY_SECRET; with neither, one made and "
                 "kept in the database)")
      ->envname("RAIL_CLOUD_DAILY_SECRET_FILE")
      ->check(CLI::ExistingFile);
  app.add_option("--data-dir", options.dataDir, "folder of the service's files")->envname("RAIL_CLOUD_DATA_DIR");
  auto* cert = app.add_option("--cert", options.certFile, "TLS certificate chain (PEM)")
                   ->envname("RAIL_CLOUD_CERT")
                   ->check(CLI::ExistingFile);
  auto* key =
      app.add_option("--key", options.keyFile, "TLS private key (PEM)")->envname("RAIL_CLOUD_KEY")->check(CLI::ExistingFile);
  cert->needs(key);
  key->needs(cert);
  app.add_option("--workers", options.workers, "threads serving requests")
      ->envname("RAIL_CLOUD_WORKERS")
      ->check(CLI::Range(1, 1024));
  app.add_option("--hash-threads", options.hashThreads, "threads hashing passwords")
      ->envname("RAIL_CLOUD_HASH_THREADS")
      ->check(CLI::Range(1, 64));
  app.add_option("--registrations-per-address", options.registrationsPerAddress,
                 "accounts one address may register in an hour")
      ->envname("RAIL_CLOUD_REGISTRATIONS_PER_ADDRESS")
      ->check(CLI::Range(1, 1000000));
  auto* verifier = app.add_option("--verifier", options.verifier, "the game's executable, which replays reported runs")
                       ->envname("RAIL_CLOUD_VERIFIER")
                       ->check(CLI::ExistingFile);
  app.add_option("--verify-workers", options.verifyWorkers, "runs replayed at once")
      ->envname("RAIL_CLOUD_VERIFY_WORKERS")
      ->check(CLI::Range(1, 256))
      ->needs(verifier);
  app.add_option("--verify-cpu-seconds", options.verifyCpuSeconds, "CPU seconds one replay may take")
      ->envname("RAIL_CLOUD_VERIFY_CPU_SECONDS")
      ->check(CLI::Range(1, 3600))
      ->needs(verifier);
  app.add_option("--verify-memory-mib", options.verifyMemoryMiB, "memory one replay may use (MiB; 0: no limit)")
      ->envname("RAIL_CLOUD_VERIFY_MEMORY_MIB")
      ->check(CLI::Range(0, 65536))
      ->needs(verifier);
  app.add_option("--verify-lease-seconds", options.verifyLeaseSeconds,
                 "a run taken this long ago by a worker that never judged it is taken again")
      ->envname("RAIL_CLOUD_VERIFY_LEASE_SECONDS")
      ->check(CLI::Range(1, 86400));
  app.add_option("--max-connections-per-address", options.maxConnectionsPerAddress,
                 "open connections one client address may hold (0: no limit)")
      ->envname("RAIL_CLOUD_MAX_CONNECTIONS_PER_ADDRESS")
      ->check(CLI::Range(0, 1000000));
  app.add_flag("--trust-forwarded-for", options.trustForwardedFor,
               "behind a load balancer: a request's client is the right-most X-Forwarded-For address")
      ->envname("RAIL_CLOUD_TRUST_FORWARDED_FOR");
  app.add_option("--web", options.webDir, "the game's browser build to serve at /play (make web builds it)")
      ->envname("RAIL_CLOUD_WEB")
      ->check(CLI::ExistingDirectory);
  try {
    app.parse(argc, argv);
    if (!splitListen(listen, options.host, options.port)) throw CLI::ValidationError("--listen", "expected ADDR:PORT");
  } catch (const CLI::ParseError& error) {
    exitCode = app.exit(error) == 0 ? 0 : 64;
    return std::nullopt;
  }
  if (options.dataDir.empty()) options.dataDir = defaultDataDir();
  if (options.database.empty()) options.database = options.dataDir + "/rail-cloud.sqlite";
  return options;
}

}  // namespace rc::cloud
