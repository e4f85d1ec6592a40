/*
 * Runs the game as a child process through the shell and turns what it prints or writes into
 * values for the tests. A played record is read back from the file the game wrote and cut to its
 * first run, while a verdict is parsed from the game's standard output. Both number their files
 * from one shared counter, so calls within a test process do not overwrite each other's files.
 */
#include "server/RunRecords.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace rc::test {
namespace {

// Reads to the end of the output and waits for the command in pclose, so files it writes are
// complete on return. Empty when the pipe cannot be opened.
std::string output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

int runs = 0;

}  // namespace

std::string playedRecord(const std::filesystem::path& folder, std::uint64_t seed, int levels, int missEvery) {
  const std::filesystem::path file = folder / ("played-" + std::to_string(++runs) + ".txt");
  const std::string limit = missEvery > 0 ? " --frames 6000 --miss-every " + std::to_string(missEvery)
                                          : " --levels " + std::to_string(levels);
  output(std::string(RC_GAME) + " --headless --autoplay" + limit + " --seed " + std::to_string(seed) + " --data-dir " +
         quoted(folder / ("player-" + std::to_string(runs))) + " --record " + quoted(file) + " > /dev/null 2>&1");
  std::ifstream in(file);
  std::string record, line;
  long lastRelease = 0;
  int starts = 0;
  while (std::getline(in, line)) {
    // The second "run " line ends the loop before it is added.
    starts += line.rfind("run ", 0) == 0;
    // The first run only, up to the game over its restart followed.
    if (starts > 1 || line.rfind("click restart", 0) == 0) break;
    if (line.rfind("up ", 0) == 0) lastRelease = std::stol(line.substr(3));
    record += line + "\n";
  }
  if (missEvery == 0) {
    // Well after the train has reached its next piece: a launch with no charge stops short of the coins.
    const long step = lastRelease + 400;
    // Pressed and released on the same step, hence no charge: a last release at 1200 gives "down
    // 1600" and "up 1600".
    record += "down " + std::to_string(step) + "\nup " + std::to_string(step) + "\n";
  }
  return record;
}

std::string playGame(const std::filesystem::path& data, const std::vector<std::string>& args) {
  std::string command = "XDG_STATE_HOME=" + quoted(data / "state") + " " + RC_GAME + " --headless --data-dir " + quoted(data);
  for (const std::string& arg : args) command += " '" + arg + "'";
  return output(command + " 2>/dev/null");
}

nlohmann::json verifyLocally(const std::filesystem::path& folder, const std::string& record) {
  const std::filesystem::path file = folder / ("verify-" + std::to_string(++runs) + ".txt");
  std::ofstream(file) << record;
  // With exceptions off, output that is not JSON gives a discarded value instead of a throw.
  return nlohmann::json::parse(output(std::string(RC_GAME) + " --verify " + quoted(file) + " 2>/dev/null"), nullptr,
                               false);
}

}  // namespace rc::test
