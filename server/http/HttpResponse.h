#pragma once
// The answer a handler fills in: a status, header lines (a name may repeat, as Set-Cookie or Vary
// need) and a body. The transport adds Content-Length, Date and Connection itself; a HEAD request
// gets the same header lines without the body. See http/Router.h.
//
//   response.setBody(text, "text/html; charset=utf-8");
//   response.setHeader("Cache-Control", "no-cache");
//   response.setMessage(404, "There is no such call.");   // {"message": ...} as JSON

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rc::cloud {

struct HttpResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headerLines;
  std::string body;
  /// When set, sent instead of `body`: a file kept in memory goes out without a copy per request.
  std::shared_ptr<const std::string> sharedBody;

  /// Replaces every line of that name with one line.
  void setHeader(std::string_view name, std::string_view value);
  /// Adds one more line, keeping those of the same name.
  void addHeader(std::string_view name, std::string_view value);
  /// The first value of a header (names compared without case); "" when absent.
  std::string_view header(std::string_view name) const;

  /// The body and its Content-Type.
  void setBody(std::string content, std::string_view contentType);
  /// A refusal as the service writes every one: the status and `{"message": message}` as JSON.
  void setMessage(int status, std::string_view message);

  /// The bytes of the body that go out (`sharedBody` when set).
  const std::string& payload() const { return sharedBody ? *sharedBody : body; }
};

}  // namespace rc::cloud
