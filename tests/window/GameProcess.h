#pragma once
// The game's executable started as a player or a script would start it: arguments, extra
// environment, standard output into a file, standard error readable line by line. Its log file
// goes to a state folder of its own (XDG_STATE_HOME), removed with the process object.
//
//   GameProcess game({"--autoplay", "--screenshot", shot, "--at", "6"});
//   game.waitForErrorLine("first frame shown");   // blocks on the pipe, no sleeping
//   game.signal(SIGTERM);
//   EXPECT_EQ(game.exitCode(), 0);

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rc::test {

class GameProcess {
 public:
  /// Starts the game with `args`, its standard output going to `out`; `env` entries
  /// ("NAME=value", or "NAME=" to remove NAME) change the inherited environment.
  GameProcess(const std::vector<std::string>& args, const std::filesystem::path& out,
              const std::vector<std::string>& env = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  /// Reads standard error until a line containing `text` arrives; false when the stream ends first.
  bool waitForErrorLine(const std::string& text);
  /// Sends `sig` to the game.
  void signal(int sig);
  /// Waits for the game to end: its exit code, or 128 + the signal that killed it.
  int exitCode();
  /// Everything read from standard error so far (after exitCode: all of it).
  const std::string& errors() const { return errors_; }
  /// The game's process id.
  pid_t pid() const { return pid_; }
  /// The game's log file.
  std::filesystem::path logFile() const { return state_ / "rail-charge" / "game.log"; }

 private:
  bool readSome();

  std::filesystem::path state_;
  pid_t pid_ = -1;
  int errorPipe_ = -1;
  std::string errors_;
  std::size_t scanned_ = 0;
  int exitCode_ = -1;
};

}  // namespace rc::test
