#include "platform/compat/NumberText.h"

#include <fmt/format.h>
#include <locale.h>

#include <cerrno>
#include <cstdlib>

namespace rc {
namespace {

// The C locale, whatever locale the process runs in: a decimal point is always '.'.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

// strtod also reads a leading space, a '+' and hexadecimal numbers; from_chars reads none.
bool fromCharsForm(std::string_view text) {
  if (text.empty()) return false;
  const char first = text.front();
  if (first == '+' || first == ' ' || (first >= '\t' && first <= '\r')) return false;
  return text.find_first_of("xXpP") == std::string_view::npos;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
  if (!fromCharsForm(text)) return std::nullopt;
  const std::string terminated(text);
  char* end = nullptr;
  errno = 0;
  const double value = strtod_l(terminated.c_str(), &end, cLocale());
  if (errno == ERANGE || end != terminated.c_str() + terminated.size()) return std::nullopt;
  return value;
}

std::string shortestText(float value) { return fmt::format("{}", value); }

}  // namespace rc
