/*
 * Declares each option to the CLI library, lets it parse, then turns the numeric texts into
 * checked values and settles what depends on several fields. Flags and plain strings are written
 * straight into the caller's options, while numbers wait in a NumberTexts until the parse has
 * succeeded. The order matters: empty values are refused first, because the number step takes an
 * empty text to mean that the option was not given. Any failure is thrown and ends in one of the
 * catches of parseCommandLine, which turn it into an exit code.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

#include "app/ExitCodes.h"
#include "platform/compat/NumberText.h"
#include "scenes/WorldCatalogue.h"

namespace rc {
namespace {

// The ranges of the numeric options. Levels and frames stay far from the overflow of the frame
// counts derived from them; a screenshot later than a day of game time is no use to anyone.
constexpr long long kMaxLevels = 1'000'000;
constexpr long long kMaxFrames = 1'000'000'000;
constexpr double kMaxScreenshotAt = 86'400;
constexpr long long kMaxSlowFramesMs = 1000;
constexpr long long kMaxMissEvery = 1'000'000;

// Carries a message that already names the option. It does not derive from std::exception, so
// parseCommandLine has to catch it by this type.
struct UsageError {
  std::string message;
};

// A whole number in [min, max]: digits only, with a minus sign for negative numbers.
template <class Int>
Int wholeNumber(const std::string& name, const std::string& text, Int min, Int max) {
  // The sign is split off only to check the digits; the conversion below reads the whole text,
  // sign included.
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
  // The conversion stops at the first character it can't use and its end position is not looked
  // at, so "12abc" would pass as 12 without this test. It also turns away "+5", "1e3" and a lone
  // "-".
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    throw UsageError{fmt::format("{}: not a whole number: {}", name, text)};
  }
  // Comes before the conversion because from_chars takes no minus sign for an unsigned type such
  // as the seed's. It refuses "-0" too, even where 0 is allowed.
  if (negative && min >= 0) throw UsageError{fmt::format("{}: must be at least {}", name, min)};
  Int value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Two ways to be too large: for --frames, 2000000000 converts and then exceeds the maximum,
  // while 99999999999999999999 does not fit the type and leaves value at 0. Without the first test
  // that 0 would be judged instead. For the seed, whose maximum is the type's own, only the first
  // can happen.
  if (error == std::errc::result_out_of_range || (error == std::errc{} && value > max)) {
    // A number that overflowed has no usable value, so its sign tells which bound was broken.
    throw UsageError{negative ? fmt::format("{}: must be at least {}", name, min)
                              : fmt::format("{}: must be at most {}", name, max)};
  }
  if (value < min) throw UsageError{fmt::format("{}: must be at least {}", name, min)};
  return value;
}

double seconds(const std::string& name, const std::string& text, double max) {
  const std::optional<double> parsed = parseNumber(text);
  // NaN has to be stopped here, since both range comparisons below are false for it and would let
  // it through.
  if (!parsed || !std::isfinite(*parsed)) {
    throw UsageError{fmt::format("{}: not a number of seconds: {}", name, text)};
  }
  const double value = *parsed;
  if (value < 0) throw UsageError{fmt::format("{}: must be at least 0", name)};
  if (value > max) throw UsageError{fmt::format("{}: must be at most {}", name, max)};
  return value;
}

// The options whose value is text; numbers are read as text too and checked afterwards, so each
// error can say exactly what was wrong.
class Values {
 public:
  // Keeps a reference to the app and pointers to options the app owns, so it must not outlive it.
  explicit Values(CLI::App& app) : app_(app) {}
  CLI::Option* add(const std::string& name, std::string& target, const std::string& help) {
    CLI::Option* option = app_.add_option(name, target, help);
    options_.push_back(option);
    return option;
  }
  // An option that was not given has no results and passes; one given as an empty string has a
  // single empty result and is refused by name. This is what tells the two cases apart, as the
  // target strings look the same in both.
  void refuseEmpty() const {
    for (const CLI::Option* option : options_) {
      for (const std::string& value : option->results()) {
        if (value.empty()) throw UsageError{fmt::format("{}: needs a value, not an empty one", option->get_name())};
      }
    }
  }

 private:
  CLI::App& app_;
  std::vector<CLI::Option*> options_;
};

// One text per numeric option. Empty means not given, in which case readNumbers leaves the default
// in the options untouched.
struct NumberTexts {
  std::string frames, seed, levels, missEvery, quality, at, slowFrames, skin, cpuLimit, memoryLimit, watch;
};

// Stops at the first bad number by throwing, with the numbers before it already stored. The casts
// to int lose nothing because each maximum passed with them fits an int.
void readNumbers(const NumberTexts& text, CommandLine& options) {
  if (!text.frames.empty()) options.run.frames = wholeNumber<long long>("--frames", text.frames, 1, kMaxFrames);
  if (!text.seed.empty()) {
    options.run.seed = wholeNumber<std::uint64_t>("--seed", text.seed, 0, std::numeric_limits<std::uint64_t>::max());
  }
  if (!text.levels.empty()) options.run.levels = static_cast<int>(wholeNumber<long long>("--levels", text.levels, 1, kMaxLevels));
  if (!text.missEvery.empty()) {
    options.run.missEvery = static_cast<int>(wholeNumber<long long>("--miss-every", text.missEvery, 0, kMaxMissEvery));
  }
  // The themes are numbered 1 to N in catalogue order; 0 is the ground-only skin, not a world.
  if (!text.skin.empty()) options.skin = wholeNumber<int>("--skin", text.skin, 1, worldSkinCatalogue().back().id);
  if (!text.quality.empty()) options.window.quality = static_cast<int>(wholeNumber<long long>("--quality", text.quality, 0, 5));
  if (!text.at.empty()) options.window.screenshotAt = seconds("--at", text.at, kMaxScreenshotAt);
  // Starts at 1 because 0 in the options stands for no run to watch.
  if (!text.watch.empty()) {
    options.watch = wholeNumber<std::int64_t>("--watch", text.watch, 1, std::numeric_limits<std::int64_t>::max());
  }
  if (!text.cpuLimit.empty()) options.verifyCpuSeconds = wholeNumber<int>("--cpu-limit", text.cpuLimit, 0, 3600);
  if (!text.memoryLimit.empty()) {
    options.verifyMemoryMiB = wholeNumber<int>("--memory-limit", text.memoryLimit, 0, 65536);
  }
  if (!text.slowFrames.empty()) {
    options.window.slowFramesMs =
        static_cast<int>(wholeNumber<long long>("--slow-frames", text.slowFrames, 0, kMaxSlowFramesMs));
  }
}

// An empty name means no screenshot was asked for. The ending is compared exactly, so "shot.PNG"
// is refused, and so is a bare ".png", which has no name before the ending.
void checkScreenshotName(const std::string& file) {
  if (file.empty()) return;
  const std::string_view suffix = ".png";
  if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) {
    throw UsageError{fmt::format("--screenshot: the file name must end in .png: {}", file)};
  }
}

}  // namespace

// The options may be partly filled when an exit code comes back, so a caller should use them only
// after an empty result.
std::optional<int> parseCommandLine(int argc, const char* const* argv, CommandLine& options, std::ostream& out,
                                    std::ostream& err) {
  CLI::App app{"Rail Charge: hold to charge, release to launch, stop among the coins."};
  app.footer(exitcode::kTable);
  // Created after the app it refers to. The numbers below must also live until the parse, which
  // writes into them through references.
  Values values(app);
  NumberTexts numbers;
  RunOptions& run = options.run;
  WindowAppDef& window = options.window;
  auto* headless = app.add_flag("--headless", options.headless, "Run the game without a window (one physics step per frame)");
  // The ranges in the help texts are written out by hand and do not follow the constants:
  // 1000000000 here is kMaxFrames, so a changed limit needs both edited.
  values.add("--frames", numbers.frames,
             "Frames to run, 1 to 1000000000 (headless: 600 by default; window: until closed); "
             "with --levels, whichever comes first");
  values.add("--seed", numbers.seed, "Seed of the random generator, 0 to 18446744073709551615");
  values.add("--data-dir", options.dataDir, "Folder of the save file and settings");
  values.add("--cloud-url", options.cloudUrl, "Address of the cloud service for this run (https://, or http:// on this machine)");
  values.add("--record", run.recordFile, "Write the record of the runs (every input that changes them) to FILE");
  values.add("--frame-log", window.frameLogFile,
             "Write one line per frame to FILE as the game closes: main-thread CPU ms, ms since the frame "
             "before, merged points, ms presenting the frame before's picture took")
      ->excludes(headless);
  auto* replay = values.add("--replay", run.replayFile, "Play back a file written by --record");
  // Looked up by name, which works only once --record has been added above; the library throws for
  // an unknown name.
  auto* record = app.get_option("--record");
  auto* verify = values.add("--verify", options.verify,
                            "Replay one run's record headless and print its verdict as a JSON line");
  values.add("--cpu-limit", numbers.cpuLimit, "With --verify: CPU seconds the replay may take, 0 to 3600 (20; 0: none)")
      ->needs(verify);
  values.add("--memory-limit", numbers.memoryLimit, "With --verify: memory in MiB, 0 to 65536 (1024; 0: none)")
      ->needs(verify);
  app.add_flag("--trace", run.trace, "Print one JSON line per game event");
  auto* autoplay = app.add_flag("--autoplay", run.autoplay, "Let a computed player press and release");
  auto* watch = values.add("--watch", numbers.watch,
             "Fetch the verified run RUN_ID from the cloud service (--cloud-url, or the settings' one) and play it back")
      ->excludes(replay)
      ->excludes(record)
      ->excludes(autoplay)
      ->excludes(verify);
  values.add("--levels", numbers.levels, "With --autoplay: stop when a run reaches this level, 1 to 1000000")
      ->needs(autoplay);
  values.add("--miss-every", numbers.missEvery,
             "With --autoplay: every Nth launch goes off with no charge, to meet game overs and continues "
             "(0 to 1000000; 0: none)")
      ->needs(autoplay);
  app.add_flag("--lootbox", run.lootbox,
               "With --autoplay: after each game over, open lootboxes while the coins last, then play on")
      ->needs(autoplay);
  values.add("--quality", numbers.quality, "Graphics quality 0 (Low) to 5 (Maximum); default: the saved one");
  auto* shot = values.add("--screenshot", window.screenshotFile, "Save the frame at game time --at as a PNG, then exit")
                   ->excludes(headless);
  auto* at = values.add("--at", numbers.at, "Game time in seconds of the --screenshot frame, 0 to 86400");
  shot->needs(at);
  // A need holds in one direction only, so it is stated from both sides: neither --screenshot nor
  // --at is accepted alone.
  at->needs(shot);
  // The flag can only switch something on, so it is read into a local and inverted after the
  // parse.
  bool noAds = false;
  app.add_flag("--no-ads", noAds, "Turn the house ads off for this run (\"ads\": \"off\" in settings.json does it for good)");
  values.add("--skin", numbers.skin, "Wear world theme ID (1 to the last theme's) for this run (the save keeps the chosen one)");
  app.add_flag("--verbose", options.verbose, "Show the information lines on the terminal too, not only in the log file");
  auto* dev = app.add_flag("--dev", options.dev, "Development build: the game's development mode and its extra log lines");
  values.add("--slow-frames", numbers.slowFrames,
             "With --dev: make every frame this many milliseconds longer (0 to 1000), as on a slow machine")
      ->needs(dev);
  app.add_flag("--dummy-runs", options.dummyRuns,
               "Try each new track piece with a full-charge dummy run; replace it when the run reaches a coin");
  values.add("--dump-save", options.dumpSave, "Print a save file as JSON")->excludes(watch);
  values.add("--write-save", options.writeSave, "Write a save file from JSON on standard input")->excludes(watch);
  try {
    app.parse(argc, argv);
    // Must run before readNumbers, which would skip an empty --seed and quietly keep the default.
    values.refuseEmpty();
    readNumbers(numbers, options);
    checkScreenshotName(window.screenshotFile);
    // The player's own switch is "ads" in settings.json; this one lasts one run.
    run.ads = !noAds;
    // The window has its own copy of the setting, and both have to agree.
    window.ads = run.ads;
  } catch (const CLI::CallForHelp& help) {
    // Help arrives as an exception derived from ParseError, so this catch has to stand before the
    // next one, or --help would be reported as a usage error.
    app.exit(help, out, err);
    return exitcode::kDone;
  } catch (const CLI::ParseError& error) {
    err << "rail-charge: " << error.what() << "\nRun with --help for the options.\n";
    return exitcode::kUsage;
  } catch (const UsageError& error) {
    err << "rail-charge: " << error.message << "\nRun with --help for the options.\n";
    return exitcode::kUsage;
  }
  return std::nullopt;
}

}  // namespace rc
