/*
 * Turns the lines of a run record into RecordLine values and writes such lines back as text.
 * parseRecordLine splits a line into words and picks the form by the first word; runLine and
 * inputLine then check the remaining words. A line that fits no form gives nothing, with the
 * expected form in `why`. No state is kept from one line to the next, so the order of header, run
 * and input lines is not checked here.
 */
#include "app/RunRecord.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <vector>

namespace rc {
namespace {

constexpr std::size_t kMaxActionLength = 32;

struct AdWord {
  std::string_view word;
  RecordLineKind kind;
};
constexpr AdWord kAdWords[] = {{"ready", RecordLineKind::AdReady},
                               {"none", RecordLineKind::AdGone},
                               {"completed", RecordLineKind::AdCompleted},
                               {"skipped", RecordLineKind::AdSkipped}};

// The words are views into `line`, so they are valid only while its text lives. Runs of separators
// count as one and a trailing carriage return is dropped, so no word is ever empty: "down  12\r"
// gives "down" and "12".
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t begin = line.find_first_not_of(" \t\r\n", at);
    if (begin == std::string_view::npos) break;
    // The last word has no separator after it; the npos found there is cut to the line's size,
    // which also ends the loop.
    const std::size_t end = std::min(line.find_first_of(" \t\r\n", begin), line.size());
    out.push_back(line.substr(begin, end - begin));
    at = end;
  }
  return out;
}

// Takes the text only when all of it is a number from `low` to `high`; otherwise `value` keeps
// what it had. T is deduced from three arguments, so the bounds must have exactly the value's
// type, as the 0L in step() does.
template <class T>
bool number(std::string_view text, T& value, T low, T high) {
  T parsed{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // An empty text or an overflow shows in `error`; "12x" parses as 12 but stops before the end of
  // the text, so it is refused too.
  if (error != std::errc{} || end != text.data() + text.size() || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

bool step(std::string_view text, long& value) { return number(text, value, 0L, kMaxRecordStep); }

// "key=VALUE" with exactly that key; the value's text.
std::optional<std::string_view> keyed(std::string_view word, std::string_view key) {
  // The size test comes first so that word[key.size()] is in range. "seed=" passes with an empty
  // value, which number() then refuses.
  if (word.size() <= key.size() || word.substr(0, key.size()) != key || word[key.size()] != '=') return std::nullopt;
  return word.substr(key.size() + 1);
}

bool count(std::string_view word, std::string_view key, int& value) {
  const auto text = keyed(word, key);
  return text && number(*text, value, 0, INT_MAX);
}

// Lower-case letters and '-' only, so a name can hold no separator and stays one word of its line:
// "jump" passes, "Jump" and "jump2" do not.
bool actionName(std::string_view name) {
  if (name.empty() || name.size() > kMaxActionLength) return false;
  for (char c : name) {
    if ((c < 'a' || c > 'z') && c != '-') return false;
  }
  return true;
}

std::optional<RecordLine> runLine(const std::vector<std::string_view>& w, std::string& why) {
  RecordLine line;
  line.kind = RecordLineKind::Run;
  RunStart& s = line.start;
  // Words are indexed only when there are exactly six. With any other count these three stay
  // empty, and the test below stops at `!seed` before it reaches w[2] and w[3].
  const auto seed = w.size() == 6 ? keyed(w[1], "seed") : std::nullopt;
  const auto offers = w.size() == 6 ? keyed(w[4], "offers") : std::nullopt;
  const auto ad = w.size() == 6 ? keyed(w[5], "ad") : std::nullopt;
  if (!seed || !offers || !ad || !number(*seed, s.seed, std::uint64_t{0}, UINT64_MAX) || !count(w[2], "coins", s.coins) ||
      !count(w[3], "best", s.best) || (*ad != "0" && *ad != "1")) {
    why = "expected 'run seed=S coins=C best=B offers=A,B,C ad=0|1'";
    return std::nullopt;
  }
  s.adReady = *ad == "1";
  std::string_view rest = *offers;
  for (int i = 0; i < 3; ++i) {
    // The first two counts end at a comma and the third takes all that is left. "3,7,19" gives 3,
    // 7 and 19; "3,7" fails for want of a second comma, and "3,7,19,4" fails because "19,4" is no
    // number.
    const std::size_t comma = i < 2 ? rest.find(',') : rest.size();
    if (comma == std::string_view::npos || !number(rest.substr(0, comma), s.offers[i], 0, INT_MAX)) {
      why = "expected three counts in 'offers=A,B,C'";
      return std::nullopt;
    }
    // After the third count comma + 1 is one past the size, where substr would throw, so the start
    // is held to the size.
    rest = rest.substr(std::min(comma + 1, rest.size()));
  }
  return line;
}

// Needs at least one word, which parseRecordLine ensures. A form that does not match falls through
// to the next, and an unknown word after "ad" leaves the loop without a match, so they all end at
// the one message below.
std::optional<RecordLine> inputLine(const std::vector<std::string_view>& w, std::string& why) {
  RecordLine line;
  if ((w[0] == "down" || w[0] == "up") && w.size() == 2 && step(w[1], line.step)) {
    line.kind = w[0] == "down" ? RecordLineKind::Down : RecordLineKind::Up;
    return line;
  }
  if (w[0] == "click" && w.size() == 3 && actionName(w[1]) && step(w[2], line.step)) {
    line.kind = RecordLineKind::Click;
    line.action = std::string(w[1]);
    return line;
  }
  if (w[0] == "ad" && w.size() == 3 && step(w[2], line.step)) {
    for (const AdWord& ad : kAdWords) {
      if (w[1] != ad.word) continue;
      line.kind = ad.kind;
      return line;
    }
  }
  why = fmt::format("expected 'down STEP', 'up STEP', 'click NAME STEP' or 'ad ready|none|completed|skipped STEP' "
                    "with STEP from 0 to {}",
                    kMaxRecordStep);
  return std::nullopt;
}

}  // namespace

std::optional<RecordLine> parseRecordLine(std::string_view text, std::string& why) {
  const std::vector<std::string_view> w = words(text);
  // A default RecordLine has the kind Blank. Only a '#' that begins the first word makes a
  // comment: "down 12 # note" is four words and is refused.
  if (w.empty() || w[0][0] == '#') return RecordLine{};
  if (w[0] == "record") {
    RecordLine line;
    line.kind = RecordLineKind::Header;
    const auto format = w.size() == 3 ? keyed(w[1], "format") : std::nullopt;
    const auto simulation = w.size() == 3 ? keyed(w[2], "simulation") : std::nullopt;
    // Any format and simulation from 1 up is accepted and handed back; neither is compared here
    // with what this build writes or plays.
    if (!format || !simulation || !number(*format, line.format, 1, INT_MAX) ||
        !number(*simulation, line.simulation, 1, INT_MAX)) {
      why = "expected 'record format=N simulation=N'";
      return std::nullopt;
    }
    return line;
  }
  if (w[0] == "run") return runLine(w, why);
  return inputLine(w, why);
}

std::string formatHeader(int simulation) {
  return fmt::format("record format={} simulation={}\n", kRecordFormat, simulation);
}

// The flag is written as 0 or 1 because runLine accepts nothing else for `ad`.
std::string formatRunStart(const RunStart& s) {
  return fmt::format("run seed={} coins={} best={} offers={},{},{} ad={}\n", s.seed, s.coins, s.best, s.offers[0],
                     s.offers[1], s.offers[2], s.adReady ? 1 : 0);
}

// `action` is used by Click alone. Blank, Header and Run give an empty string, so appending the
// result for them adds no line.
std::string formatInput(RecordLineKind kind, long step, std::string_view action) {
  switch (kind) {
    case RecordLineKind::Down: return fmt::format("down {}\n", step);
    case RecordLineKind::Up: return fmt::format("up {}\n", step);
    case RecordLineKind::Click: return fmt::format("click {} {}\n", action, step);
    case RecordLineKind::AdReady: return fmt::format("ad ready {}\n", step);
    case RecordLineKind::AdGone: return fmt::format("ad none {}\n", step);
    case RecordLineKind::AdCompleted: return fmt::format("ad completed {}\n", step);
    case RecordLineKind::AdSkipped: return fmt::format("ad skipped {}\n", step);
    default: return {};
  }
}

}  // namespace rc
