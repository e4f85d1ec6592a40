#pragma once
// Decimal text of floating-point numbers in one form on every machine and locale: what the
// floating-point std::from_chars and std::to_chars give, for the standard libraries that lack
// them (libc++ 13, the browser build's).
//
//   rc::parseNumber("0.25");    // 0.25
//   rc::parseNumber(" 1");      // nullopt: the whole text must be the number
//   rc::shortestText(0.1f);     // "0.1", which reads back as exactly 0.1f

#include <optional>
#include <string>
#include <string_view>

namespace rc {

/// The number the whole of `text` spells in the C locale's form (digits, an optional '-', '.',
/// exponent; "inf" and "nan"), as std::from_chars reads it: no space, '+' or hexadecimal form.
/// nullopt for anything else, and for a number too large or too small for a double.
std::optional<double> parseNumber(std::string_view text);

/// The shortest decimal text that reads back as exactly `value`.
std::string shortestText(float value);

}  // namespace rc
