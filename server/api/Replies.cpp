#include "api/Replies.h"

namespace rc::cloud {

void reply(HttpResponse& response, int status, const Json& body) {
  response.status = status;
  response.setBody(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void refuse(HttpResponse& response, int status, const std::string& message) {
  reply(response, status, Json{{"message", message}});
}

void refuseForNow(HttpResponse& response, int status, std::int64_t seconds, const std::string& message) {
  response.setHeader("Retry-After", std::to_string(seconds));
  refuse(response, status, message);
}

}  // namespace rc::cloud
