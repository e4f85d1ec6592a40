/*
 * Looks up headers, query parameters and path parameters by walking the request's lists from the
 * front, and decodes percent-encoding. Header lookups share one case-blind comparison, while path
 * parameters must match exactly. Nothing is cached: query() splits and decodes the raw query
 * string on every call. Returned string_views point into the request's own strings, so they hold
 * only while those stay alive and unchanged.
 */
#include "http/HttpRequest.h"

namespace rc::cloud {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool sameHeaderName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Both digits must lie inside the text: "%41" passes (0 + 2 < 3), "%4" is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // "%2F" gives 2 * 16 + 15 = 47, which is '/'.
      decoded.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      decoded.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
  }
  return decoded;
}

std::string_view HttpRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headerLines) {
    if (sameHeaderName(key, name)) return value;
  }
  return {};
}

bool HttpRequest::hasHeader(std::string_view name) const {
  for (const auto& line : headerLines) {
    if (sameHeaderName(line.first, name)) return true;
  }
  return false;
}

std::vector<std::string_view> HttpRequest::headers(std::string_view name) const {
  std::vector<std::string_view> values;
  for (const auto& [key, value] : headerLines) {
    if (sameHeaderName(key, name)) values.emplace_back(value);
  }
  return values;
}

std::optional<std::string> HttpRequest::query(std::string_view name) const {
  std::string_view rest = queryString;
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    // Without the npos test, npos + 1 would wrap to 0 and the loop would never end.
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    const std::size_t equals = pair.find('=');
    const std::optional<std::string> key = percentDecode(pair.substr(0, equals), true);
    // A malformed key is skipped, but a malformed value of the matching key ends the search with
    // nothing.
    if (!key || *key != name) continue;
    // "?flag" yields an empty string, which keeps it distinct from an absent name.
    if (equals == std::string_view::npos) return std::string();
    return percentDecode(pair.substr(equals + 1), true);
  }
  return std::nullopt;
}

std::string lastForwardedFor(const HttpRequest& request) {
  const std::vector<std::string_view> lines = request.headers("X-Forwarded-For");
  if (lines.empty()) return {};
  const std::string_view forwarded = lines.back();
  const std::size_t comma = forwarded.rfind(',');
  // "a, b" leaves " b", trimmed below; "a," leaves "", for which the server's fromLibrary uses the
  // peer's address.
  std::string_view last = comma == std::string_view::npos ? forwarded : forwarded.substr(comma + 1);
  while (!last.empty() && (last.front() == ' ' || last.front() == '\t')) last.remove_prefix(1);
  while (!last.empty() && (last.back() == ' ' || last.back() == '\t')) last.remove_suffix(1);
  return std::string(last);
}

std::string_view HttpRequest::param(std::string_view name) const {
  for (const auto& [key, value] : params) {
    if (key == name) return value;
  }
  return {};
}

}  // namespace rc::cloud
