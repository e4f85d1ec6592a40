#pragma once
// A running rail-cloud on one backend, shared by the tests of one test program: a temporary folder,
// for PostgreSQL a throwaway cluster, the service itself, and a direct line to its database so a
// test can see (or age) what is stored. Started on first use, stopped and removed at exit.
//
//   CloudService& cloud = CloudService::shared(Backend::Postgres);
//   Account ann = cloud.registerAccount("ann@example.com", "secret123", progressJson(3, 1, 40));
//   HttpReply reply = postJson(cloud.port(), "/api/store/velnor", storeBody(...), bearer(ann.token));

#include <memory>
#include <optional>
#include <string>

#include "server/CloudProcess.h"
#include "server/PostgresCluster.h"
#include "server/RawHttp.h"
#include "server/TempFolder.h"
#include "store/SqlDatabase.h"

namespace rc::test {

enum class Backend { Sqlite, Postgres };

struct Account {
  std::string email;
  std::string token;
};

class CloudService {
 public:
  explicit CloudService(Backend backend);
  ~CloudService();

  static CloudService& shared(Backend backend);

  int port() const { return process_->port(); }
  CloudProcess& process() { return *process_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

  /// Stops the service with `sig` (SIGTERM or SIGKILL), waits for it, starts it again on the same
  /// database; returns the stopped process's exit code.
  int restart(int sig);

  /// One value of the database (first column of the first row; "" when there is none).
  std::string query(const std::string& sql, const std::string& parameter = "");
  void execute(const std::string& sql, const std::string& parameter = "");

  /// Ranks `score` for the account of `email` as a verified run does (a run of that level and the
  /// account's best, when it beats it; with `day`, a run of that day's daily track), straight in
  /// the database; returns the run's id.
  std::int64_t rank(const std::string& email, std::int64_t score, const std::optional<std::string>& day = std::nullopt,
                    const std::string& record = "");

  /// Registers and returns the account's token; fails the test when the service refuses.
  Account registerAccount(const std::string& email, const std::string& password = "secret123",
                          const std::string& content = "");

 private:
  std::vector<std::string> arguments() const;

  TempFolder folder_;
  std::unique_ptr<PostgresCluster> cluster_;
  std::string database_;
  std::unique_ptr<CloudProcess> process_;
  std::unique_ptr<rc::cloud::SqlDatabase> probe_;
};

/// A progress JSON as the game writes it, with the three compared values and everything else at a
/// new player's values.
std::string progressJson(double maxScore, int ownedSkins, int coins);

/// The JSON text of a value as a JSON string, for putting a progress JSON into a body.
std::string jsonString(const std::string& text);

}  // namespace rc::test
