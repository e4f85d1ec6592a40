/*
 * Turns the request records into JSON text and reply text into records. Each fromJson reads its
 * members through one Reader, which remembers whether anything had the wrong type, and result
 * gives the record only if nothing had. A nested object gets a Reader of its own, whose verdict
 * must be merged back before result is called.
 */
#include "services/cloud/CloudRecords.h"

#include <nlohmann/json.hpp>

#include "shared/CloudWire.h"

namespace rc {
namespace {

using Json = nlohmann::ordered_json;
namespace wire = shared::wire;

// One reply being read: every member read through it, and whether all of them had their type.
class Reader {
 public:
  // With exceptions off, bad text parses to a discarded value instead of throwing; valid JSON such
  // as [1] is refused for not being an object.
  explicit Reader(std::string_view text) : json_(Json::parse(text, nullptr, false)) {
    good_ = !json_.is_discarded() && json_.is_object();
  }
  Reader(const Json& json) : json_(json), good_(json.is_object()) {}

  // A null counts as absent and leaves out as it was. A wrong type clears good_ for good, and find
  // then returns nothing for later reads.
  void read(const char* key, std::string& out) {
    const Json* value = find(key);
    if (!value || value->is_null()) return;
    if (!value->is_string()) {
      good_ = false;
      return;
    }
    out = value->get<std::string>();
  }

  // For ["a", 3] the "a" is already in out when the number is met; result then withholds the whole
  // record.
  void read(const char* key, std::vector<std::string>& out) {
    const Json* value = find(key);
    if (!value || value->is_null()) return;
    if (!value->is_array()) {
      good_ = false;
      return;
    }
    for (const Json& item : *value) {
      if (!item.is_string()) {
        good_ = false;
        return;
      }
      out.push_back(item.get<std::string>());
    }
  }

  /// The member `key` as a nested reader (an absent member reads as an empty object).
  Reader nested(const char* key) {
    const Json* value = find(key);
    if (!value || value->is_null()) return Reader(Json::object());
    // A member of another type spoils both this reader and the one returned.
    if (!value->is_object()) good_ = false;
    return Reader(*value);
  }

  // Without this call a wrong type inside the nested object would go unnoticed, as the nested
  // reader holds its own copy and flag.
  void mergeFrom(const Reader& inner) { good_ = good_ && inner.good_; }

  template <class T>
  std::optional<T> result(T record) const {
    return good_ ? std::optional<T>(std::move(record)) : std::nullopt;
  }

 private:
  const Json* find(const char* key) const {
    if (!good_) return nullptr;
    auto found = json_.find(key);
    return found == json_.end() ? nullptr : &*found;
  }

  Json json_;
  bool good_ = false;
};

}  // namespace

// The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw.
std::string RegisterRequest::toJson() const {
  return Json{{wire::kEmail, email}, {wire::kPassword, password}, {wire::kPasswordConfirmation, password_confirmation},
              {wire::kContent, content}}
      .dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string LoginRequest::toJson() const {
  return Json{{wire::kEmail, email}, {wire::kPassword, password}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The snapshot travels as a JSON string, not as a nested object: {"a":1} is sent as "{\"a\":1}".
std::string StoreRequest::toJson() const {
  return Json{{wire::kContent, content}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The text {} gives a record of empty strings, not nullopt, so the caller has to check the values.
std::optional<RegisterResponse> RegisterResponse::fromJson(std::string_view text) {
  Reader in(text);
  RegisterResponse r;
  in.read(wire::kEmail, r.email);
  in.read(wire::kMessage, r.message);
  in.read(wire::kToken, r.token);
  return in.result(std::move(r));
}

std::optional<LoginResponse> LoginResponse::fromJson(std::string_view text) {
  Reader in(text);
  LoginResponse r;
  in.read(wire::kEmail, r.email);
  in.read(wire::kToken, r.token);
  return in.result(std::move(r));
}

std::optional<StoreResponse> StoreResponse::fromJson(std::string_view text) {
  Reader in(text);
  StoreResponse r;
  in.read(wire::kMessage, r.message);
  in.read(wire::kContent, r.content);
  return in.result(std::move(r));
}

std::optional<RegisterCatchResponse> RegisterCatchResponse::fromJson(std::string_view text) {
  Reader in(text);
  RegisterCatchResponse r;
  in.read(wire::kMessage, r.message);
  Reader errors = in.nested(wire::kErrors);
  errors.read(wire::kEmail, r.errors.email);
  errors.read(wire::kPassword, r.errors.password);
  errors.read(wire::kPasswordConfirmation, r.errors.password_confirmation);
  in.mergeFrom(errors);
  return in.result(std::move(r));
}

std::optional<LoginCatchResponse> LoginCatchResponse::fromJson(std::string_view text) {
  Reader in(text);
  LoginCatchResponse r;
  in.read(wire::kMessage, r.message);
  Reader errors = in.nested(wire::kErrors);
  errors.read(wire::kEmail, r.errors.email);
  errors.read(wire::kPassword, r.errors.password);
  in.mergeFrom(errors);
  return in.result(std::move(r));
}

}  // namespace rc
