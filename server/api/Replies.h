#pragma once
// Writing the service's JSON answers.
//
//   reply(response, 422, {{"message", "The content field is required."}});

#include "http/HttpResponse.h"

#include <nlohmann/json.hpp>
#include <string>

namespace rc::cloud {

using Json = nlohmann::ordered_json;

/// Sets the status and the compact JSON body (invalid UTF-8 replaced, never thrown).
void reply(HttpResponse& response, int status, const Json& body);

/// A refusal: `{message}` with the status.
void refuse(HttpResponse& response, int status, const std::string& message);

/// "Try again later": the status (429 or 503), a Retry-After of `seconds` and the message.
void refuseForNow(HttpResponse& response, int status, std::int64_t seconds, const std::string& message);

}  // namespace rc::cloud
