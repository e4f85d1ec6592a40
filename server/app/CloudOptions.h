#pragma once
// The command line of rail-cloud:
//   rail-cloud [--config FILE] [--listen ADDR:PORT] [--db URL|FILE] [--db-password-file FILE]
//              [--data-dir DIR] [--cert FILE --key FILE] [--workers N] [--hash-threads N]
//              [--registrations-per-address N] [--max-connections-per-address N]
//              [--trust-forwarded-for] [--web DIR] [--daily-secret-file FILE]
// Each option may also be set as RAIL_CLOUD_<NAME> in the environment or in the --config file.
//              [--verifier FILE [--verify-workers N] [--verify-cpu-seconds S] [--verify-memory-mib M]
//                               [--verify-lease-seconds S]]

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace rc::cloud {

struct CloudOptions {
  std::string host = "127.0.0.1";
  int port = 8080;       ///< 0 picks a free port (printed in the "listening" log line)
  std::string dataDir;   ///< default $XDG_DATA_HOME/rail-cloud, else ~/.local/share/rail-cloud
  std::string database;  ///< a postgresql:// URL or an SQLite file; default <dataDir>/rail-cloud.sqlite
  std::string databasePasswordFile;  ///< the PostgreSQL password, never on the command line
  /// The daily track's secret, never on the command line (or RAIL_CLOUD_DAILY_SECRET); with
  /// neither, the service makes one and keeps it in its database.
  std::string dailySecretFile;
  std::string certFile;
  std::string keyFile;
  std::size_t workers = 16;
  std::size_t hashThreads = 0;  ///< 0: half the cores, at most 4
  std::int64_t registrationsPerAddress = 10;
  std::size_t maxConnectionsPerAddress = 256;
  bool trustForwardedFor = false;
  std::string verifier;       ///< the game's executable that replays reported runs; empty: none here
  int verifyWorkers = 2;      ///< replays at once
  int verifyCpuSeconds = 20;  ///< CPU time of one replay
  int verifyMemoryMiB = 1024; ///< address space of one replay
  int verifyLeaseSeconds = 120; ///< a run taken this long ago and never judged is taken again
  std::string webDir;  ///< the browser build to serve at /play (`make web` fills build/web); none when empty
};

/// The options, or nothing after printing the usage error (or the help) to standard error;
/// `exitCode` is then 0 for --help and 64 for a usage error.
std::optional<CloudOptions> parseCloudOptions(int argc, char** argv, int& exitCode);

}  // namespace rc::cloud
