/*
 * Checks addresses and passwords and derives the lower-case and the masked form of an address.
 * Both problem functions return at the first broken rule, so their lists hold at most one message.
 * All tests work on bytes with plain ASCII ranges, so the locale plays no part and lengths count
 * bytes, not characters.
 */
#include "api/AccountRules.h"

#include <algorithm>

namespace rc::cloud {
namespace {

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool isLocalChar(char c) { return isLetterOrDigit(c) || std::string_view("!#$%&'*+/=?^_`{|}~.-").find(c) != std::string_view::npos; }

bool isLocalPart(std::string_view local) {
  // The empty test comes first because front() and back() need at least one character.
  if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.') return false;
  if (local.find("..") != std::string_view::npos) return false;
  return std::all_of(local.begin(), local.end(), isLocalChar);
}

bool isLabel(std::string_view label) {
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(), [](char c) { return isLetterOrDigit(c) || c == '-'; });
}

bool isDomain(std::string_view domain) {
  if (domain.find('.') == std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = domain.find('.', start);
    // "example.com" is cut into "example" (0 to 6) and "com" (from 8). A leading, trailing or
    // doubled dot yields an empty label, which isLabel refuses.
    if (!isLabel(domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

}  // namespace

std::vector<std::string> emailProblems(std::string_view email) {
  if (email.empty()) return {"The email field is required."};
  if (email.size() > kMaxEmailBytes) return {"The email must not be greater than 254 characters."};
  // Split at the last '@': any earlier one lands in the local part, where isLocalChar refuses it.
  const std::size_t at = email.rfind('@');
  if (at == std::string_view::npos || !isLocalPart(email.substr(0, at)) || !isDomain(email.substr(at + 1))) {
    return {"The email must be a valid email address."};
  }
  return {};
}

std::vector<std::string> passwordProblems(std::string_view password) {
  if (password.empty()) return {"The password field is required."};
  if (password.size() < kMinPasswordBytes) return {"The password must be at least 8 characters."};
  if (password.size() > kMaxPasswordBytes) return {"The password must not be greater than 256 characters."};
  return {};
}

std::string lowerCaseEmail(std::string_view email) {
  std::string lower(email);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string maskedName(std::string_view email) {
  const std::string_view local = email.substr(0, email.find('@'));
  // A two-letter local part shows only its first letter.
  const std::size_t shown = std::min<std::size_t>(2, local.size() > 1 ? local.size() - 1 : 1);
  // "ann" gives min(2, 2) = 2 and so "an***"; "a" gives "a***". An empty local part gives just the
  // mask, since substr clamps the length.
  return std::string(local.substr(0, shown)) + "***";
}

}  // namespace rc::cloud
