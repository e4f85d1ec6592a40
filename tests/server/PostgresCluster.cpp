#include "server/PostgresCluster.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace rc::test {
namespace {

// The newest installed server version's programs.
std::filesystem::path findPostgresBin() {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
    if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
  }
  if (found.empty()) throw std::runtime_error("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)");
  return *std::max_element(found.begin(), found.end());
}

}  // namespace

PostgresCluster::PostgresCluster(const std::filesystem::path& dir) : bin_(findPostgresBin()), root_(dir / "pg") {
  std::filesystem::create_directories(root_);
  if (geteuid() == 0) {
    const passwd* user = getpwnam("postgres");
    if (!user) throw std::runtime_error("running as root, but there is no postgres user to run PostgreSQL as");
    uid_ = user->pw_uid;
    gid_ = user->pw_gid;
    if (chown(root_.c_str(), uid_, gid_) != 0) throw std::runtime_error("cannot hand the folder over");
    // The postgres user must be able to pass through the test's folder to reach its own.
    std::filesystem::permissions(dir, std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  }
  // A port number only names the socket file inside our own folder, so any number serves.
  const std::string port = std::to_string(20000 + getpid() % 20000);
  if (runTool("initdb", {"-D", (root_ / "data").string(), "-A", "trust", "-U", "postgres", "-E", "UTF8",
                         "--no-locale", "--no-sync"}) != 0) {
    throw std::runtime_error("initdb failed");
  }
  const std::string options = "-c listen_addresses='' -c unix_socket_directories='" + root_.string() +
                              "' -p " + port + " -c fsync=on -c max_connections=200";
  if (runTool("pg_ctl", {"-D", (root_ / "data").string(), "-l", (root_ / "server.log").string(), "-o", options, "-w",
                         "start"}) != 0) {
    throw std::runtime_error("pg_ctl start failed");
  }
  url_ = "postgresql:///postgres?host=" + root_.string() + "&port=" + port + "&user=postgres";
}

PostgresCluster::~PostgresCluster() {
  runTool("pg_ctl", {"-D", (root_ / "data").string(), "-m", "immediate", "-w", "stop"});
}

int PostgresCluster::runTool(const std::string& tool, const std::vector<std::string>& args) const {
  const std::string program = (bin_ / tool).string();
  std::fflush(nullptr);  // the child would write our unflushed output a second time
  const pid_t child = fork();
  if (child == 0) {
    if (uid_ != 0 && (setgid(gid_) != 0 || setuid(uid_) != 0)) _exit(126);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Quiet: the tools' chatter would bury the test output; failures are reported by exit code.
    freopen("/dev/null", "w", stdout);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace rc::test
