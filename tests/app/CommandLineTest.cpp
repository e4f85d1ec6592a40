// The command line: every value checked, with a message that names the option and what is
// wrong, and exit code 64 for every usage error.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace rc {
namespace {

// What one parse leaves behind. `code` holds an exit code when the command line itself ends the
// program, 0 for the help and 64 for a usage error; it is empty when the options were accepted,
// and then `options` is what counts.
struct Parsed {
  std::optional<int> code;
  std::string out;
  std::string err;
  CommandLine options;
};

Parsed parse(std::vector<std::string> args) {
  // A real argv begins with the program's name, so the tests leave it out and it is added here.
  // This comes before the pointers are taken: an insert moves the strings, and a c_str() taken
  // earlier would dangle.
  args.insert(args.begin(), "rail-charge");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  Parsed p;
  std::ostringstream out, err;
  p.code = parseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// One refused command line. `message` is only a part of the expected text: "--autoplay" asks that
// the missing partner option is named, while a longer one pins the wording too.
struct UsageCase {
  std::vector<std::string> args;
  std::string message;
};

// GoogleTest finds this by its name and parameter type and uses it to show a failing case. The
// brackets keep an empty argument visible: {"--data-dir", ""} prints as [--data-dir][].
void PrintTo(const UsageCase& c, std::ostream* out) {
  for (const std::string& a : c.args) *out << '[' << a << ']';
}

class CommandLineUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineUsage, IsRefusedWithCode64AndSaysWhatIsWrong) {
  const Parsed p = parse(GetParam().args);
  // Fatal, since the next line reads the optional, which is empty when a wrong command line was
  // accepted.
  ASSERT_TRUE(p.code);
  EXPECT_EQ(*p.code, 64);
  EXPECT_NE(p.err.find(GetParam().message), std::string::npos) << p.err;
}

// Numbers are tried just past their limits: 18446744073709551616 is 2^64, one more than an
// unsigned 64-bit seed holds, and 9223372036854775808 is 2^63, one more than a signed 64-bit run
// id. A number too long for 64 bits must still be called too large, not unreadable. Forms that a
// lenient reader takes (0x10, 1e3, a leading space) are refused as no whole number.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineUsage,
    ::testing::Values(
        // An unset variable in a script must not reach the player's own data folder or save.
        UsageCase{{"--data-dir", ""}, "--data-dir: needs a value"},
        UsageCase{{"--dump-save", ""}, "--dump-save: needs a value"},
        UsageCase{{"--write-save="}, "--write-save"},
        UsageCase{{"--replay", ""}, "--replay: needs a value"},
        UsageCase{{"--data-dir"}, "--data-dir"},
        UsageCase{{"--autoplay", "--levels", "abc"}, "--levels: not a whole number: abc"},
        UsageCase{{"--autoplay", "--levels", "0"}, "--levels: must be at least 1"},
        UsageCase{{"--autoplay", "--levels", "2147483647"}, "--levels: must be at most 1000000"},
        UsageCase{{"--autoplay", "--levels", "1e3"}, "--levels: not a whole number: 1e3"},
        UsageCase{{"--levels", "3"}, "--autoplay"},
        UsageCase{{"--seed", "-1"}, "--seed: must be at least 0"},
        UsageCase{{"--seed", "18446744073709551616"}, "--seed: must be at most 18446744073709551615"},
        UsageCase{{"--seed", "0x10"}, "--seed: not a whole number: 0x10"},
        UsageCase{{"--frames", "0"}, "--frames: must be at least 1"},
        UsageCase{{"--frames", "99999999999999999999"}, "--frames: must be at most 1000000000"},
        UsageCase{{"--frames", " 5"}, "--frames: not a whole number:  5"},
        UsageCase{{"--quality", "6"}, "--quality: must be at most 5"},
        UsageCase{{"--quality", "-1"}, "--quality: must be at least 0"},
        UsageCase{{"--screenshot", "a.png", "--at", "nan"}, "--at: not a number of seconds: nan"},
        UsageCase{{"--screenshot", "a.png", "--at", "inf"}, "--at: not a number of seconds: inf"},
        UsageCase{{"--screenshot", "a.png", "--at", "-0.5"}, "--at: must be at least 0"},
        UsageCase{{"--screenshot", "a.png", "--at", "1e9"}, "--at: must be at most 86400"},
        UsageCase{{"--screenshot", "shot.jpg", "--at", "1"}, "--screenshot: the file name must end in .png: shot.jpg"},
        UsageCase{{"--screenshot", ".png", "--at", "1"}, "must end in .png"},
        UsageCase{{"--screenshot", "a.png"}, "--at"},
        UsageCase{{"--headless", "--screenshot", "a.png", "--at", "1"}, "--headless"},
        UsageCase{{"--miss-every", "3"}, "--autoplay"},
        UsageCase{{"--autoplay", "--miss-every", "-2"}, "--miss-every: must be at least 0"},
        UsageCase{{"--lootbox"}, "--autoplay"},
        UsageCase{{"--skin", "0"}, "--skin: must be at least 1"},
        UsageCase{{"--skin", "meadow"}, "--skin: not a whole number: meadow"},
        UsageCase{{"--skin", "99"}, "--skin: must be at most"},
        UsageCase{{"--slow-frames", "50"}, "--dev"},
        UsageCase{{"--dev", "--slow-frames", "1001"}, "--slow-frames: must be at most 1000"},
        UsageCase{{"--watch", "0"}, "--watch: must be at least 1"},
        UsageCase{{"--watch", "9223372036854775808"}, "--watch: must be at most 9223372036854775807"},
        UsageCase{{"--watch", "run7"}, "--watch: not a whole number: run7"},
        UsageCase{{"--watch", "7", "--replay", "r.txt"}, "--replay excludes --watch"},
        UsageCase{{"--watch", "7", "--autoplay"}, "--autoplay"},
        UsageCase{{"--watch", "7", "--record", "r.txt"}, "--record"},
        UsageCase{{"--bogus"}, "--bogus"}));

TEST(CommandLine, TakesEveryValueAtTheEdgesOfItsRange) {
  // Limits are inclusive: the seed, levels, frames, slow frames and misses stand at their highest
  // value, quality and skin at their lowest.
  const Parsed p = parse({"--seed", "18446744073709551615", "--autoplay", "--levels", "1000000", "--frames",
                          "1000000000", "--quality", "0", "--screenshot", "dir/a.png", "--at", "2.5", "--data-dir",
                          "d", "--verbose", "--dev", "--slow-frames", "1000", "--miss-every", "1000000", "--lootbox",
                          "--skin", "1", "--no-ads", "--dummy-runs"});
  ASSERT_FALSE(p.code) << p.err;
  EXPECT_EQ(p.options.run.seed, 18446744073709551615ull);
  EXPECT_EQ(p.options.run.levels, 1000000);
  EXPECT_EQ(p.options.run.frames, 1000000000);
  EXPECT_EQ(p.options.window.quality, 0);
  EXPECT_EQ(p.options.window.screenshotFile, "dir/a.png");
  EXPECT_DOUBLE_EQ(p.options.window.screenshotAt, 2.5);
  EXPECT_EQ(p.options.dataDir, "d");
  EXPECT_TRUE(p.options.verbose);
  EXPECT_TRUE(p.options.dev);
  EXPECT_EQ(p.options.window.slowFramesMs, 1000);
  EXPECT_EQ(p.options.run.missEvery, 1000000);
  EXPECT_TRUE(p.options.run.lootbox);
  EXPECT_EQ(p.options.skin, 1);
  // One option clears two flags, because the run and the window each carry their own `ads`.
  EXPECT_FALSE(p.options.run.ads);
  EXPECT_FALSE(p.options.window.ads);
  EXPECT_TRUE(p.options.dummyRuns);
  // Parsed by itself, since --watch is refused beside --autoplay, which the line above needs. The
  // value is 2^63 − 1, the last one accepted.
  EXPECT_EQ(parse({"--watch", "9223372036854775807", "--headless"}).options.watch, 9223372036854775807);
}

TEST(CommandLine, LeavesUnsetNumbersAtTheirDefaults) {
  const Parsed p = parse({"--headless"});
  ASSERT_FALSE(p.code) << p.err;
  EXPECT_EQ(p.options.run.seed, 1u);
  EXPECT_EQ(p.options.run.frames, 0);  // the runner's own default
  // -1 means "not given". It cannot be mistaken for a choice, because the option takes only 0 to
  // 5.
  EXPECT_EQ(p.options.window.quality, -1);
  EXPECT_FALSE(p.options.skin);
  EXPECT_TRUE(p.options.run.ads);
  EXPECT_TRUE(p.options.headless);
}

TEST(CommandLine, HelpListsTheExitCodesAndEndsWithZero) {
  const Parsed p = parse({"--help"});
  // Help also sets a code, so a caller stops there; unlike a usage error it is 0 and the text goes
  // to `out`.
  ASSERT_TRUE(p.code);
  EXPECT_EQ(*p.code, 0);
  for (const char* code : {"0 ", "1 ", "2 ", "3 ", "64 "}) {
    // The line break and indent before the code, and the blank after it, tie the match to the
    // start of a list line: "\n  4 " would not be found in "\n  64 ".
    EXPECT_NE(p.out.find(std::string("\n  ") + code), std::string::npos) << code << " missing in\n" << p.out;
  }
  EXPECT_NE(p.out.find("data folder is in use"), std::string::npos);
}

}  // namespace
}  // namespace rc
