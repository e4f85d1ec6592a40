/*
 * Edits an answer's header lines and body in place. setMessage builds on setBody and setBody on
 * setHeader, so a message replaces the earlier body and Content-Type but leaves other header lines
 * as they were.
 */
#include "http/HttpResponse.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "http/HttpRequest.h"

namespace rc::cloud {

void HttpResponse::setHeader(std::string_view name, std::string_view value) {
  std::erase_if(headerLines, [&](const auto& line) { return sameHeaderName(line.first, name); });
  addHeader(name, value);
}

void HttpResponse::addHeader(std::string_view name, std::string_view value) {
  headerLines.emplace_back(std::string(name), std::string(value));
}

std::string_view HttpResponse::header(std::string_view name) const {
  for (const auto& [key, value] : headerLines) {
    if (sameHeaderName(key, name)) return value;
  }
  return {};
}

void HttpResponse::setBody(std::string content, std::string_view contentType) {
  body = std::move(content);
  // payload() prefers sharedBody, so one left set would hide the new body.
  sharedBody.reset();
  setHeader("Content-Type", contentType);
}

void HttpResponse::setMessage(int code, std::string_view message) {
  status = code;
  const nlohmann::ordered_json json = {{"message", message}};
  // The replace handler turns invalid UTF-8 in the message into U+FFFD, where dump would throw by
  // default.
  setBody(json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), "application/json");
}

}  // namespace rc::cloud
