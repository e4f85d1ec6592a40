#include "server/CloudProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace rc::test {

CloudProcess::CloudProcess(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  static int started = 0;
  logFile_ = dir / ("cloud-" + std::to_string(++started) + ".log");
  std::vector<std::string> argv{RC_CLOUD, "--listen", "127.0.0.1:0", "--data-dir", dir.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int failed = posix_spawn(&pid_, RC_CLOUD, &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error(std::string("cannot start rail-cloud: ") + std::strerror(failed));

  // The service prints the port it got once it accepts connections; the limit is a last resort
  // on a loaded machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  const std::string marker = "\"event\":\"listening\"";
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = log();
    if (const auto line = text.find(marker); line != std::string::npos) {
      const auto at = text.find("\"port\":", line);
      port_ = std::stoi(text.substr(at + 7));
      return;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      throw std::runtime_error("rail-cloud ended before listening: " + log());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("rail-cloud did not start listening: " + log());
}

CloudProcess::~CloudProcess() {
  if (exitCode_ < 0 && pid_ > 0) {
    // SIGKILL cannot be ignored, so the wait that follows will end.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void CloudProcess::signal(int sig) { kill(pid_, sig); }

int CloudProcess::exitCode() {
  if (exitCode_ < 0) {
    int status = 0;
    waitpid(pid_, &status, 0);
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return exitCode_;
}

std::string CloudProcess::log() const {
  std::ifstream in(logFile_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace rc::test
