/*
 * Checks recorded runs from single lines up to a full replay. The line tests feed text to the
 * parser and send formatted lines back through it. The verifier tests share one record, made once
 * by an autoplayed headless session and cut down to its first run. Each of them writes that
 * record, or a damaged copy, to a file, lets the verifier replay it and reads the JSON verdict.
 * The expected level and the edited input lines belong to that one seeded run, so a change in how
 * the game plays can call for new values here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/RunRecord.h"
#include "app/Verifier.h"
#include "game/flow/RunInputs.h"
#include "progress/TempDataFolder.h"

namespace rc {
namespace {

// One line and what the parser should make of it. `kind` and `step` are compared only when
// `parses` is true; refused lines leave them empty.
struct LineCase {
  const char* text;
  bool parses;
  RecordLineKind kind;
  long step;
};

TEST(RunRecordLine, ReadsEveryKindAndRefusesWhatIsNotOne) {
  const LineCase cases[] = {
      {"record format=1 simulation=3", true, RecordLineKind::Header, 0},
      {"run seed=18446744073709551615 coins=5 best=2 offers=1,2,3 ad=1", true, RecordLineKind::Run, 0},
      {"down 12", true, RecordLineKind::Down, 12},
      {"  up\t40 ", true, RecordLineKind::Up, 40},
      {"click jump 90", true, RecordLineKind::Click, 90},
      {"ad completed 300", true, RecordLineKind::AdCompleted, 300},
      {"ad none 7", true, RecordLineKind::AdGone, 7},
      {"# a comment", true, RecordLineKind::Blank, 0},
      {"", true, RecordLineKind::Blank, 0},
      {"down 100000000", true, RecordLineKind::Down, 100000000},
      {"down 100000001", false, {}, 0},           // past the last step a record may name
      {"down 4611686018427387904", false, {}, 0},  // 2^62
      {"down -1", false, {}, 0},
      {"down 1x", false, {}, 0},
      {"sideways 7", false, {}, 0},
      {"click Jump 9", false, {}, 0},
      {"click 9", false, {}, 0},
      {"ad watched 9", false, {}, 0},
      {"record format=0 simulation=1", false, {}, 0},
      {"run seed=1 coins=-5 best=2 offers=1,2,3 ad=1", false, {}, 0},
      {"run seed=1 coins=5 best=2 offers=1,2 ad=1", false, {}, 0},
      {"run seed=1 coins=5 best=2 offers=1,2,3 ad=2", false, {}, 0},
      {"run coins=5 seed=1 best=2 offers=1,2,3 ad=1", false, {}, 0},
  };
  for (const LineCase& c : cases) {
    // New for each case, so a reason left by an earlier refusal cannot pass for this one's.
    std::string why;
    const std::optional<RecordLine> line = parseRecordLine(c.text, why);
    EXPECT_EQ(line.has_value(), c.parses) << c.text;
    if (!line || !c.parses) {
      // A refused line must come with a reason. A line that should have parsed and did not fails
      // here as well, and the `continue` keeps the empty optional from being read below.
      EXPECT_FALSE(c.parses || why.empty()) << c.text;
      continue;
    }
    EXPECT_EQ(line->kind, c.kind) << c.text;
    EXPECT_EQ(line->step, c.step) << c.text;
  }
}

TEST(RunRecordLine, WritesLinesItReadsBack) {
  const RunStart start{.seed = 77, .coins = 120, .best = 14, .offers = {3, 7, 19}, .adReady = true};
  std::string why;
  // The written line goes through the real parser, so a field that only one side knows, or a
  // changed order, shows up at once: the parser refuses fields out of order.
  const auto run = parseRecordLine(formatRunStart(start), why);
  ASSERT_TRUE(run) << why;
  EXPECT_EQ(run->start.seed, 77u);
  EXPECT_EQ(run->start.coins, 120);
  EXPECT_EQ(run->start.best, 14);
  EXPECT_EQ(run->start.offers[2], 19);
  EXPECT_TRUE(run->start.adReady);
  const auto click = parseRecordLine(formatInput(RecordLineKind::Click, 90, "continue"), why);
  ASSERT_TRUE(click) << why;
  EXPECT_EQ(click->action, "continue");
  EXPECT_EQ(click->step, 90);
  EXPECT_EQ(parseRecordLine(formatHeader(5), why)->simulation, 5);
}

// One autoplayed run that meets a game over, takes its continue and ends in a second game over:
// the first run of a seeded autoplay session, without the restart that began the next one.
class Verifier : public ::testing::Test {
 protected:
  // Runs once for the whole suite, because the session is long; the tests share the text in
  // `record_` and change only copies of it.
  static void SetUpTestSuite() {
    const test::TempDataFolder data;
    RunOptions run;
    run.seed = 4;
    run.frames = 6000;
    run.autoplay = true;
    run.missEvery = 4;
    run.quiet = true;
    run.recordFile = (data / "session.txt").string();
    // The runner is a temporary and is destroyed at the end of this line, before the session file
    // is opened for reading.
    HeadlessRunner(run).run();
    std::ifstream session(run.recordFile);
    std::string line;
    int runs = 0;
    while (std::getline(session, line)) {
      // rfind with position 0 matches only at the start of the line. The header comes while the
      // count is still 0 and is kept; the second "run " line makes it 2 and ends the copy.
      runs += line.rfind("run ", 0) == 0;
      if (runs > 1) break;
      if (line.rfind("click restart", 0) != 0) record_ += line + "\n";
    }
  }

  nlohmann::json verify(const std::string& text) {
    const std::string file = (data_ / "run.txt").string();
    // The unnamed stream closes at the semicolon, so the whole text is in the file before the
    // verifier opens it.
    std::ofstream(file) << text;
    std::ostringstream out;
    // A refusal is an answer too: the call returns 0 for it, and the outcome stands in the JSON.
    EXPECT_EQ(runVerify({.file = file, .cpuSeconds = 0, .memoryMiB = 0}, out), 0);
    return nlohmann::json::parse(out.str());
  }

  static std::string record_;
  test::TempDataFolder data_;
};

std::string Verifier::record_;

TEST_F(Verifier, RanksTheRunItReplaysWithItsLevelAndStart) {
  // The run has to contain a continue, or the case of "a second continue" below would only add a
  // first one.
  ASSERT_NE(record_.find("click continue"), std::string::npos) << record_;
  const nlohmann::json verdict = verify(record_);
  ASSERT_EQ(verdict["verdict"], "ok") << verdict.dump();
  EXPECT_EQ(verdict["level"], 7);
  EXPECT_EQ(verdict["seed"], 4);
  EXPECT_EQ(verdict["coins"], 0);
}

// Changes the first match only, and gives the text back unchanged when there is none. An unchanged
// record is accepted, so a refusal case whose `from` no longer occurs fails instead of passing
// unnoticed.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(Verifier, RefusesARecordThatDoesNotFitItsRunWithTheReason) {
  // The search starts at the character before the final line break, so it finds the break that
  // ends the line before. In "up 1\nup 23\n" it starts at index 9, finds index 4 and yields "up
  // 23\n". The half-line case below keeps two characters of it.
  const std::string lastLine = record_.substr(record_.rfind('\n', record_.size() - 2) + 1);
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"a power-up it could not afford", replaced(record_, "ad ready 50\n", "ad ready 50\nclick jump 60\n"),
       "no 'jump' button"},
      {"a second continue", record_ + "click continue 2100\n", "no 'continue' button"},
      {"an ad that was never shown", replaced(record_, "ad ready 50\n", "ad ready 50\nad completed 51\n"),
       "not shown"},
      {"its last release cut off", record_.substr(0, record_.rfind("up ")), "does not end in a game over"},
      {"a line cut in half", record_.substr(0, record_.size() - lastLine.size() + 2), "does not parse"},
      {"a step of 2^62", record_ + "down 4611686018427387904\n", "does not parse"},
      {"steps out of order", record_ + "down 5\n", "earlier than the line before"},
      {"another simulation", replaced(record_, "simulation=" + std::to_string(kSimulationVersion), "simulation=999"), "update the game"},
      {"no header", record_.substr(record_.find('\n') + 1), "does not parse"},
      {"two runs", record_ + "run seed=4 coins=0 best=0 offers=0,0,0 ad=0\n", "holds 2 runs"},
      {"10 MiB of inputs", record_ + std::string(10 << 20, '\n'), "larger than"},
  };
  for (const auto& c : cases) {
    const nlohmann::json verdict = verify(c.text);
    EXPECT_EQ(verdict["verdict"], "refused") << c.what;
    // value() gives an empty text when there is no reason, so a record wrongly accepted is
    // reported as a failed case and does not throw.
    EXPECT_NE(verdict.value("reason", "").find(c.reason), std::string::npos) << c.what << ": " << verdict.dump();
  }
}

TEST_F(Verifier, AMovedPressPlaysAnotherRunThanTheOneRecorded) {
  // The second launch held far longer: the train passes its coins and the run goes elsewhere.
  const std::string moved = replaced(record_, "up 333\n", "up 380\n");
  // Without this, a record that has no "up 333" line would be replayed unmoved.
  ASSERT_NE(moved, record_);
  const nlohmann::json verdict = verify(moved);
  // Both outcomes are right: the later inputs may no longer fit the changed run, or they fit and
  // lead to another level.
  EXPECT_TRUE(verdict["verdict"] == "refused" || verdict["level"] != 7) << verdict.dump();
}

}  // namespace
}  // namespace rc
