#pragma once
// A throwaway PostgreSQL cluster for one test run: initdb in a temporary folder, the server started
// with pg_ctl on a unix socket in that folder (no TCP), stopped and removed at the end. PostgreSQL
// refuses to run as root, so under root the cluster runs as the "postgres" user.
//
//   PostgresCluster cluster(dir);
//   std::string url = cluster.url();   // postgresql:///postgres?host=...&port=...&user=postgres

#include <filesystem>
#include <string>
#include <vector>

namespace rc::test {

class PostgresCluster {
 public:
  /// Creates and starts the cluster below `dir`; throws when the PostgreSQL programs are missing or
  /// the cluster does not start.
  explicit PostgresCluster(const std::filesystem::path& dir);
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  const std::string& url() const { return url_; }

 private:
  int runTool(const std::string& tool, const std::vector<std::string>& args) const;

  std::filesystem::path bin_;
  std::filesystem::path root_;
  std::string url_;
  unsigned uid_ = 0;  // the user the tools run as, when not the test's own
  unsigned gid_ = 0;
};

}  // namespace rc::test
