/*
 * Every answer ends in reply, which sets the status and serializes the body; refuse wraps a
 * message for it, and refuseForNow adds the Retry-After header before going through refuse.
 */
#include "api/Replies.h"

namespace rc::cloud {

void reply(httplib::Response& response, int status, const Json& body) {
  response.status = status;
  response.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void refuse(httplib::Response& response, int status, const std::string& message) {
  reply(response, status, Json{{"message", message}});
}

void refuseForNow(httplib::Response& response, int status, std::int64_t seconds, const std::string& message) {
  response.set_header("Retry-After", std::to_string(seconds));
  refuse(response, status, message);
}

}  // namespace rc::cloud
