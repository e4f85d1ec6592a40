/*
 * Replays one record in a child process and sorts the ending into a verdict, a limit or a failure.
 * verifyRecord writes the record to a temporary file, spawns the verifier on it, collects its
 * output through a pipe, and only then reaps it. Reading comes before waiting because a child
 * blocked on a full pipe would never exit.
 */
#include "runs/VerifierProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

// POSIX leaves this declaration to the program; passing it on gives the child this process's
// environment.
extern char** environ;

namespace rc::cloud {
namespace {

// A verdict is one short line; anything longer is not one.
constexpr std::size_t kMaxOutput = 64 * 1024;

// Owns the file at its path and removes it on every return from verifyRecord. Copies are barred
// because the first one destroyed would delete the file under the other.
class RecordFile {
 public:
  RecordFile(const std::string& folder, std::int64_t id) {
    std::error_code ignored;
    // An error here is not reported at once; a folder that is still missing makes write fail.
    std::filesystem::create_directories(folder, ignored);
    // Process id and clock reading keep names apart when the same run is replayed again or by
    // another process.
    path_ = folder + "/run-" + std::to_string(id) + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".txt";
  }
  ~RecordFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  bool write(const std::string& text) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the test brings out errors, such as a full disk, that buffered output would
    // still hide.
    return static_cast<bool>(out.flush());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Child {
  pid_t pid = -1;
  int output = -1;
};

Child spawn(const VerifierDef& def, const std::string& file, std::string& error) {
  int pipeFds[2];
  // Close-on-exec keeps these descriptors out of children that other workers spawn at the same
  // moment; a stray write end there would hold back end of file here. The copy made onto standard
  // output does not carry the flag, so the child keeps just that one.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::string("no pipe: ") + std::strerror(errno);
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string cpu = std::to_string(def.cpuSeconds);
  const std::string memory = std::to_string(def.memoryMiB);
  std::vector<std::string> args = {def.executable, "--verify", file, "--cpu-limit", cpu, "--memory-limit", memory};
  std::vector<char*> argv;
  // The pointers lead into args, which must not change or go away before posix_spawn returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  Child child;
  const int failed = ::posix_spawn(&child.pid, def.executable.c_str(), &actions, nullptr, argv.data(), environ);
  // The parent's write end closes next, whether or not the spawn worked: while it is open, collect
  // cannot see end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (failed != 0) {
    ::close(pipeFds[0]);
    error = "the verifier " + def.executable + " could not be started: " + std::strerror(failed);
    return {};
  }
  child.output = pipeFds[0];
  return child;
}

// Reads the child's output until it closes it or the deadline passes (then it is killed).
std::string collect(const Child& child, std::chrono::steady_clock::time_point deadline, bool& late) {
  std::string output;
  char buffer[4096];
  for (;;) {
    // Recomputed on every pass, so a child that prints a little at a time cannot extend its
    // deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      late = true;
      ::kill(child.pid, SIGKILL);
      break;
    }
    pollfd wait{child.output, POLLIN, 0};
    const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) continue;
    const ssize_t n = ::read(child.output, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Output beyond the limit is still read but dropped, so the child does not block on a full
    // pipe. The test precedes the append, so 65,535 bytes held can still grow by one 4,096-byte
    // buffer.
    if (output.size() < kMaxOutput) output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(child.output);
  return output;
}

int reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

VerifierOutcome verifyRecord(const VerifierDef& def, const std::string& record, std::int64_t id) {
  VerifierOutcome outcome;
  const RecordFile file(def.folder, id);
  if (!file.write(record)) {
    outcome.detail = "the record could not be written to " + file.path();
    return outcome;
  }
  const Child child = spawn(def, file.path(), outcome.detail);
  if (child.pid < 0) return outcome;
  bool late = false;
  const std::string output = collect(child, std::chrono::steady_clock::now() + std::chrono::seconds(def.wallSeconds), late);
  const int status = reap(child.pid);
  // late is also checked for the message, since the kill in collect shows up as SIGKILL too.
  if (late || (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))) {
    outcome.kind = VerifierOutcome::Kind::Limit;
    outcome.detail = late ? "the replay took longer than its time" : "the replay passed its CPU or memory limit";
    return outcome;
  }
  // With exceptions off, unreadable or empty output gives a discarded value, which is not an
  // object and so ends as a failure. A printed verdict counts whatever the exit code.
  nlohmann::json verdict = nlohmann::json::parse(output, nullptr, false);
  if (verdict.is_object() && verdict.contains("verdict")) {
    outcome.kind = VerifierOutcome::Kind::Verdict;
    outcome.verdict = std::move(verdict);
    return outcome;
  }
  outcome.detail = WIFSIGNALED(status) ? "the verifier ended on signal " + std::to_string(WTERMSIG(status))
                                       : "the verifier ended with code " + std::to_string(WEXITSTATUS(status)) +
                                             " and no verdict";
  return outcome;
}

}  // namespace rc::cloud
