#pragma once
// What the service accepts as an e-mail address and a password, with the messages the game's
// account forms show next to the fields.
//
//   std::vector<std::string> problems = emailProblems(" Ann@Example.com");   // {"The email must be ..."}
//   std::string key = lowerCaseEmail("Ann@Example.com");                     // "ann@example.com"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rc::cloud {

inline constexpr std::size_t kMaxEmailBytes = 254;
inline constexpr std::size_t kMinPasswordBytes = 8;
inline constexpr std::size_t kMaxPasswordBytes = 256;

/// Empty for an address of the plain form local@domain.tld: the local part of letters, digits and
/// !#$%&'*+/=?^_`{|}~.- (no dot first, last or twice in a row), the domain of dot-separated labels of
/// letters, digits and inner hyphens. Quoted local parts, spaces, control bytes and non-ASCII
/// addresses are refused.
std::vector<std::string> emailProblems(std::string_view email);

/// Empty for a password of 8 to 256 bytes.
std::vector<std::string> passwordProblems(std::string_view password);

/// ASCII lower case: addresses are stored and compared this way.
std::string lowerCaseEmail(std::string_view email);

/// The name the leaderboard shows for an address: the first two characters of its local part (one of a two-letter part) and a
/// mask ("an***"); never the domain.
std::string maskedName(std::string_view email);

}  // namespace rc::cloud
