#pragma once
// One HTTP request as the service's handlers see it, whatever reads it off the wire: the method,
// the decoded path, the query, every header line in the order it came (a name may repeat), the
// body, the peer's address, the path parameters the router matched, and the request's id. See
// http/Router.h for how handlers get one.
//
//   std::string_view run = request.param("run");                    // "/api/runs/{run}"
//   std::optional<std::string> limit = request.query("limit");      // "?limit=10"
//   std::vector<std::string_view> hops = request.headers("X-Forwarded-For");

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rc::cloud {

struct HttpRequest {
  std::string method;                                        ///< "GET", "POST", ... as sent
  std::string path;                                          ///< percent-decoded, without the query
  std::string queryString;                                   ///< after the "?", still encoded; "" without one
  std::vector<std::pair<std::string, std::string>> headerLines;  ///< in arrival order, names as sent
  std::string body;
  std::string remoteAddress;  ///< the connected peer ("127.0.0.1", "::1")
  int remotePort = 0;
  /// Who sent it: `remoteAddress`, or behind a trusted balancer the right-most X-Forwarded-For
  /// entry (see `lastForwardedFor`). Limits and the log count this one.
  std::string clientAddress;
  std::string id;  ///< this request's id, also in its log line
  std::vector<std::pair<std::string, std::string>> params;  ///< path parameters, set by the router

  /// The first value of a header (names compared without case); "" when absent.
  std::string_view header(std::string_view name) const;
  bool hasHeader(std::string_view name) const;
  /// Every value of a header, one per line in arrival order (a line is not split at commas).
  std::vector<std::string_view> headers(std::string_view name) const;

  /// The decoded value of the first `name=` in the query string; nothing when it has none.
  std::optional<std::string> query(std::string_view name) const;

  /// A path parameter of the matched route ("{run}" -> param("run")); "" when it has none.
  std::string_view param(std::string_view name) const;
};

/// The right-most entry of all X-Forwarded-For lines: the one a balancer in front appended (or
/// added as a line of its own); the client can write any of the others. "" without one.
std::string lastForwardedFor(const HttpRequest& request);

/// `%XX` sequences decoded (and '+' as a space when `plusIsSpace`); nothing when one is malformed.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace);

/// Whether two header names are the same (ASCII, without case).
bool sameHeaderName(std::string_view a, std::string_view b);

}  // namespace rc::cloud
