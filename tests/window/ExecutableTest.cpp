// The executable as a new user and a script meet it: no display at all, two copies on one data
// folder, the trace read through a pipe, a headless run stopped by a signal, and a terminal that
// shows warnings only.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

class ExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::path(RC_BINARY_DIR) / "test_shots" / ("executable-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<std::string> withData(std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", (dir_ / "data").string()});
    return args;
  }
  fs::path dir_;
};

std::string text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An X display number nobody serves: no socket and no lock file.
std::string freeDisplay() {
  for (int n = 199;; ++n) {
    const std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock")) return ":" + number;
  }
}

struct NoDisplay {
  const char* what;
  std::vector<std::string> env;
};

void PrintTo(const NoDisplay& c, std::ostream* out) { *out << c.what; }

class WithoutADisplay : public ExecutableTest, public ::testing::WithParamInterface<NoDisplay> {};

// Without the check SDL falls back to a driver that draws nowhere: the game would play its
// frames unseen and end with 0.
TEST_P(WithoutADisplay, TheGameSaysWhatIsMissingAndExitsWithOne) {
  std::vector<std::string> env = GetParam().env;
  env.insert(env.end(), {"WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  GameProcess game(withData({"--frames", "300"}), dir_ / "out.txt", env);
  EXPECT_EQ(game.exitCode(), 1) << game.errors();
  EXPECT_NE(game.errors().find("no display"), std::string::npos) << game.errors();
  EXPECT_NE(game.errors().find("--headless"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Machines, WithoutADisplay,
                         ::testing::Values(NoDisplay{"DISPLAY unset", {"DISPLAY="}},
                                           NoDisplay{"DISPLAY with nothing there", {"DISPLAY=" + freeDisplay()}}));

TEST_F(ExecutableTest, ASecondCopyOnTheDataFolderNamesTheFirstAndExitsWithThree) {
  GameProcess setUp(withData({"--headless", "--frames", "5"}), dir_ / "setup.txt");
  ASSERT_EQ(setUp.exitCode(), 0) << setUp.errors();  // leaves a save file behind
  const std::string save = (dir_ / "data" / "save.hi").string();

  GameProcess first(withData({"--verbose"}), dir_ / "first.txt");
  ASSERT_TRUE(first.waitForErrorLine("first frame shown")) << first.errors();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--frames", "5"}, {"--headless", "--frames", "5"}, {"--write-save", save}}) {
    GameProcess second(withData(args), dir_ / "second.txt");
    EXPECT_EQ(second.exitCode(), 3) << args[0] << ": " << second.errors();
    EXPECT_NE(second.errors().find("in use by process " + std::to_string(first.pid())), std::string::npos)
        << second.errors();
  }
  // Writing the save file without naming its data folder: the file's own folder is locked.
  GameProcess writer({"--write-save", save}, dir_ / "writer.txt");
  EXPECT_EQ(writer.exitCode(), 3) << writer.errors();
  // Reading a save file needs no lock.
  GameProcess dump({"--dump-save", save}, dir_ / "dump.txt");
  EXPECT_EQ(dump.exitCode(), 0) << dump.errors();
  EXPECT_NE(text(dir_ / "dump.txt").find("\"coins\""), std::string::npos);

  first.signal(SIGTERM);
  EXPECT_EQ(first.exitCode(), 0) << first.errors();
  GameProcess after(withData({"--frames", "5"}), dir_ / "after.txt");
  EXPECT_EQ(after.exitCode(), 0) << after.errors();
}

// Buffered, the first line would come through the pipe only with some 50 others, 4 KiB at once.
TEST_F(ExecutableTest, TraceLinesReachAPipeOneByOne) {
  const fs::path pipe = dir_ / "trace.fifo";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The reading end first, without waiting: the game's end opens in the spawn, which waits for it.
  const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  GameProcess game(withData({"--autoplay", "--trace"}), pipe);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string read;
  char buffer[4096];
  while (read.find('\n') == std::string::npos) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ASSERT_GT(n, 0) << "the trace ended before its first line";
    read.append(buffer, static_cast<std::size_t>(n));
  }
  game.signal(SIGTERM);
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) read.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  EXPECT_EQ(game.exitCode(), 0) << game.errors();
  EXPECT_EQ(read.rfind("{", 0), 0u) << read;
  EXPECT_LT(std::count(read.begin(), read.end(), '\n'), 10) << read;
}

// Stopped from outside, a headless run ends as at its last frame: the summary and the last save.
class HeadlessQuit : public ExecutableTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeadlessQuit, EndsTheRunWithItsSummaryAndTheLastSave) {
  GameProcess game(withData({"--headless", "--autoplay", "--frames", "1000000000", "--verbose"}), dir_ / "out.txt");
  ASSERT_TRUE(game.waitForErrorLine("Generovani ground")) << "the scene was laid: " << game.errors();
  game.signal(GetParam());
  EXPECT_EQ(game.exitCode(), 0) << game.errors();
  const std::string out = text(dir_ / "out.txt");
  EXPECT_EQ(out.rfind("level=", 0), 0u) << out;
  EXPECT_NE(out.find("wall="), std::string::npos) << out;
  EXPECT_NE(game.errors().find("Exit: progress saved"), std::string::npos) << game.errors();
  EXPECT_TRUE(fs::exists(dir_ / "data" / "save.hi"));
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessQuit, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "Sigterm" : "Sigint");
                         });

TEST_F(ExecutableTest, InformationGoesToTheLogFileAndTheTerminalShowsOnlyWarnings) {
  GameProcess game(withData({"--frames", "5"}), dir_ / "out.txt");
  ASSERT_EQ(game.exitCode(), 0) << game.errors();
  EXPECT_EQ(game.errors().find("[info]"), std::string::npos) << game.errors();
  // Without a sound card the audio libraries' own lines go to the log too: one warning remains.
  EXPECT_EQ(game.errors().find("ALSA lib"), std::string::npos) << game.errors();
  EXPECT_EQ(game.errors().find("AL lib"), std::string::npos) << game.errors();
  EXPECT_LE(std::count(game.errors().begin(), game.errors().end(), '\n'), 1) << game.errors();
  const std::string log = text(game.logFile());
  EXPECT_NE(log.find("[info] Window: first frame shown"), std::string::npos) << log;
  EXPECT_NE(log.find("[info] Exit: progress saved"), std::string::npos) << log;
}

}  // namespace
}  // namespace rc
