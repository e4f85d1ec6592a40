#pragma once
// The rail-cloud executable started by a test as an operator would start it, on a free loopback
// port, its log going to a file that the test can read.
//
//   CloudProcess cloud(dir, {"--db", dir / "cloud.sqlite"});
//   int port = cloud.port();
//   cloud.signal(SIGTERM);
//   EXPECT_EQ(cloud.exitCode(), 0);

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rc::test {

class CloudProcess {
 public:
  /// Starts the service with `--listen 127.0.0.1:0 --data-dir <dir>` and `args`, and waits for its
  /// "listening" line (throws when it exits or takes more than 20 s instead).
  CloudProcess(const std::filesystem::path& dir, const std::vector<std::string>& args);
  ~CloudProcess();
  CloudProcess(const CloudProcess&) = delete;
  CloudProcess& operator=(const CloudProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  void signal(int sig);
  /// Waits for the process to end: its exit code, or 128 + the signal that ended it.
  int exitCode();
  /// The log written so far.
  std::string log() const;

 private:
  std::filesystem::path logFile_;
  pid_t pid_ = -1;
  int port_ = 0;
  int exitCode_ = -1;
};

}  // namespace rc::test
