#pragma once
// The service's log: one JSON object per line on standard output, one line per request with the
// request's id, the method, the path (without its query), the status, the time taken and the
// client's address (behind a trusted balancer the one it forwarded). Bodies, headers, query
// strings, passwords and tokens are never written.
//
//   log.request(request, response, millis);
//   log.event("listening", {{"port", 8080}});

#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>

#include "http/HttpRequest.h"
#include "http/HttpResponse.h"

namespace rc::cloud {

class RequestLog {
 public:
  explicit RequestLog(std::FILE* out) : out_(out) {}

  void request(const HttpRequest& request, const HttpResponse& response, double millis);

  /// A line {"time", "event", ...fields} for start, stop and failures.
  void event(std::string_view name, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

 private:
  void write(nlohmann::ordered_json line);

  std::FILE* out_;
  std::mutex mutex_;
};

}  // namespace rc::cloud
