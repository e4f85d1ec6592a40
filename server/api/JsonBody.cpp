/*
 * Takes a request body through content type, nesting, syntax and shape in turn; the first failure
 * sets the status and error and ends the reading. The accessors look into the parsed object, so
 * callers check ok() first.
 */
#include "api/JsonBody.h"

#include "shared/JsonDepth.h"

namespace rc::cloud {
namespace {

// No body the service takes nests deeper than this; the progress rides inside as a string.
constexpr std::size_t kMaxBodyDepth = 4;

bool isJsonContentType(const HttpRequest& request) {
  std::string type(request.header("Content-Type"));
  // "Application/JSON ; charset=utf-8" ends up as "application/json": the parameters go, then
  // trailing spaces, then the capitals.
  type = type.substr(0, type.find(';'));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type == "application/json";
}

}  // namespace

JsonBody JsonBody::read(const HttpRequest& request) {
  JsonBody body;
  const auto refuse = [&](int status, std::string error) {
    body.status_ = status;
    body.error_ = std::move(error);
    return body;
  };
  if (!isJsonContentType(request)) return refuse(415, "Send the body as application/json.");
  // Measured before parsing, so deep nesting is refused without building the tree. Five is passed
  // as the bound because it already exceeds the 4 allowed.
  if (shared::jsonNestingDepth(request.body, kMaxBodyDepth + 1) > kMaxBodyDepth) {
    return refuse(400, "The body nests too deeply.");
  }
  body.object_ = nlohmann::json::parse(request.body, nullptr, /*allow_exceptions=*/false);
  if (body.object_.is_discarded()) return refuse(400, "The body is not valid JSON in UTF-8.");
  if (!body.object_.is_object()) return refuse(400, "The body must be a JSON object.");
  return body;
}

const nlohmann::json* JsonBody::member(const char* key) const {
  const auto found = object_.find(key);
  return found == object_.end() ? nullptr : &*found;
}

bool JsonBody::has(const char* key) const { return member(key) != nullptr; }

std::optional<std::string> JsonBody::string(const char* key, bool& wrongType) const {
  const nlohmann::json* value = member(key);
  // Null counts as missing: 7 sets the flag, while null or an absent key clears it.
  wrongType = value && !value->is_string() && !value->is_null();
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace rc::cloud
