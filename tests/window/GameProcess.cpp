/*
 * Runs the game as a child process and collects its standard error through a pipe. The constructor
 * gives the child a fresh state folder and spawns it; waiting for a line and asking for the exit
 * code both pull from the pipe into one growing text. The exit code is kept once the child has
 * been reaped, which also tells the destructor whether there is still a process to kill.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace rc::test {
namespace {

std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  for (const std::string& change : changes) {
    // The name keeps its '=', so "DISPLAY=" removes DISPLAY but leaves DISPLAYX alone, and being
    // no longer than its name it adds nothing back.
    const std::string name = change.substr(0, change.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    if (change.size() > name.size()) env.push_back(change);
  }
  return env;
}

// The pointers lead into `strings`, which must stay alive and unchanged while they are used; the
// closing null ends the list for the spawn.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const std::filesystem::path& out,
                         const std::vector<std::string>& env) {
  std::string pattern = (std::filesystem::temp_directory_path() / "rc-game-state-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  state_ = pattern;
  // Changes apply in order, so an entry in `env` wins over this one.
  std::vector<std::string> changes{"XDG_STATE_HOME=" + state_.string()};
  changes.insert(changes.end(), env.begin(), env.end());
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  std::vector<std::string> argv{RC_GAME};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp = environmentWith(changes);
  const int failed =
      posix_spawn(&pid_, RC_GAME, &actions, nullptr, pointers(argv).data(), pointers(envp).data());
  posix_spawn_file_actions_destroy(&actions);
  // While this end stays open here, reading would never meet the end of the stream.
  close(pipeEnds[1]);
  errorPipe_ = pipeEnds[0];
  if (failed != 0) throw std::runtime_error(std::string("cannot start the game: ") + std::strerror(failed));
}

GameProcess::~GameProcess() {
  if (exitCode_ < 0 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (errorPipe_ >= 0) close(errorPipe_);
  std::error_code ignored;
  std::filesystem::remove_all(state_, ignored);
}

bool GameProcess::readSome() {
  char buffer[4096];
  const ssize_t n = read(errorPipe_, buffer, sizeof buffer);
  if (n <= 0) return false;
  errors_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool GameProcess::waitForErrorLine(const std::string& text) {
  for (;;) {
    const std::size_t found = errors_.find(text, scanned_);
    if (found != std::string::npos) {
      // The next wait starts behind this match, so the same line is not found twice. Without a
      // match the position stays, since a text may arrive split over two reads.
      scanned_ = found + text.size();
      return true;
    }
    if (!readSome()) return false;
  }
}

void GameProcess::signal(int sig) { kill(pid_, sig); }

int GameProcess::exitCode() {
  if (exitCode_ >= 0) return exitCode_;
  // Emptying the pipe comes first: a child blocked on a full pipe would never end. SIGTERM, if it
  // kills the child, gives 128 + 15 = 143.
  while (readSome()) {
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return exitCode_;
}

}  // namespace rc::test
