#pragma once
// Reads the JSON object of a request body, refusing with a clear status what is not one: a body of
// another content type (415), too deeply nested, not JSON or not UTF-8 (400), or not an object
// (400). Fields of the wrong type are the caller's to report.
//
//   JsonBody body = JsonBody::read(request);
//   if (!body.ok()) return reply(response, body.status(), body.error());
//   std::optional<std::string> email = body.string("email");

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "http/HttpRequest.h"

namespace rc::cloud {

class JsonBody {
 public:
  static JsonBody read(const HttpRequest& request);

  bool ok() const { return status_ == 200; }
  int status() const { return status_; }
  const std::string& error() const { return error_; }

  bool has(const char* key) const;
  /// The member's text; nothing when it is missing. `wrongType` is set when it is not a string.
  std::optional<std::string> string(const char* key, bool& wrongType) const;
  const nlohmann::json* member(const char* key) const;

 private:
  int status_ = 200;
  std::string error_;
  nlohmann::json object_;
};

}  // namespace rc::cloud
