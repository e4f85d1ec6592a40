#pragma once
// The real cloud service, started by a test: the rail-cloud executable of this build on a free
// loopback port with its SQLite file in a temporary folder; stopped with SIGTERM and removed when
// the object goes.
//
//   RailCloudProcess cloud;
//   if (!cloud.available()) GTEST_SKIP() << cloud.why();
//   startWorld(cloud.url());

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace rc::test {

class RailCloudProcess {
 public:
  RailCloudProcess() {
    const std::filesystem::path exe = std::filesystem::path(RC_BINARY_DIR) / "server" / "rail-cloud";
    if (!std::filesystem::exists(exe)) {
      why_ = "this build has no rail-cloud executable (" + exe.string() + ")";
      return;
    }
    folder_ = std::filesystem::temp_directory_path() / ("rail-cloud-test-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(counter()++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::string log = (folder_ / "requests.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string dir = folder_.string();
    const char* argv[] = {exe.c_str(), "--listen", "127.0.0.1:0", "--data-dir", dir.c_str(), nullptr};
    const int spawned = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      pid_ = -1;
      why_ = "rail-cloud could not be started";
      return;
    }
    readPort(log);
  }

  ~RailCloudProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  bool available() const { return port_ > 0; }
  const std::string& why() const { return why_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  /// The service's SQLite file.
  std::filesystem::path database() const { return folder_ / "rail-cloud.sqlite"; }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }

  // The service writes one JSON line per event to its log file; the "listening" one names the
  // port it took. The process starts in well under a second; 20 s covers a loaded machine.
  void readPort(const std::string& log) {
    std::string seen;
    for (int tries = 0; tries < 2000; ++tries) {
      std::ifstream in(log);
      std::getline(in, seen);
      const std::size_t at = seen.find("\"port\":");
      if (seen.find("\"listening\"") != std::string::npos && at != std::string::npos && !in.fail()) {
        port_ = std::stoi(seen.substr(at + 7));
        return;
      }
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    why_ = "rail-cloud did not say where it listens: " + seen;
  }

  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path folder_;
  std::string why_;
};

}  // namespace rc::test
