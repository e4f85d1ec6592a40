#include "JsonBodies.h"

#include <nlohmann/json.hpp>

namespace rc::test {

std::string fetchMeReply(const std::string& content) {
  return nlohmann::json{{"message", "fetch_me"}, {"content", content}}.dump();
}

std::string contentOf(const std::string& body) {
  return nlohmann::json::parse(body)["content"].get<std::string>();
}

}  // namespace rc::test
