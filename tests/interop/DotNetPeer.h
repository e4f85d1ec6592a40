#pragma once
// Runs the .NET peer (RailCharge.exe under mono) from tests and benchmarks.
//
//   rc::test::PeerRun run = rc::test::runPeer("read " + file);
//   EXPECT_EQ(run.exitCode, 0) << run.output;

#include <cstdio>
#include <string>

namespace rc::test {

struct PeerRun {
  int exitCode = -1;
  std::string output;  ///< Standard output and standard error together.
};

/// What is missing to run the peer, or empty when mono and the compiled peer are there.
inline std::string peerMissing() {
  if (std::string(RC_MONO).empty()) return "mono is not installed (scripts/deps.sh installs mono-runtime)";
  if (std::string(RC_MCS).empty()) return "mcs is not installed (scripts/deps.sh installs mono-mcs)";
  if (std::FILE* exe = std::fopen(RC_PEER, "rb")) {
    std::fclose(exe);
    return "";
  }
  return std::string("the peer ") + RC_PEER + " was not built";
}

/// Runs `mono RailCharge.exe <arguments>` and collects what it prints.
inline PeerRun runPeer(const std::string& arguments) {
  PeerRun run;
  const std::string command = std::string(RC_MONO) + " " + RC_PEER + " " + arguments + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace rc::test
