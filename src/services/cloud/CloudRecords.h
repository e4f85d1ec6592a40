#pragma once
// The cloud service's request and reply records: plain records of strings and string lists, each
// one JSON object on the wire whose members are the fields, in this order.
//
//   std::string body = rc::LoginRequest{email, password}.toJson();   // {"email":"…","password":"…"}
//   std::optional<rc::LoginResponse> reply = rc::LoginResponse::fromJson(text);
//
// Reading: a member the reply lacks stays empty (an absent list is an empty list) and members the
// record does not have are ignored; text that is not one JSON object, or a member of another type,
// gives std::nullopt ("a reply that cannot be read as the record of the call").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

struct RegisterRequest {
  std::string email, password, password_confirmation, content;
  std::string toJson() const;
};

struct LoginRequest {
  std::string email, password;
  std::string toJson() const;
};

struct StoreRequest {
  std::string content;
  std::string toJson() const;
};

struct RegisterResponse {
  std::string email, message, token;
  static std::optional<RegisterResponse> fromJson(std::string_view text);
};

struct LoginResponse {
  std::string email, token;
  static std::optional<LoginResponse> fromJson(std::string_view text);
};

struct StoreResponse {
  std::string message, content;
  static std::optional<StoreResponse> fromJson(std::string_view text);
};

/// Validation messages per registration field.
struct Errors {
  std::vector<std::string> email, password, password_confirmation;
};

/// The body of a registration refused with status 422.
struct RegisterCatchResponse {
  std::string message;
  Errors errors;
  static std::optional<RegisterCatchResponse> fromJson(std::string_view text);
};

/// Validation messages per login field.
struct ErrorsLogin {
  std::vector<std::string> email, password;
};

/// The body of a login refused with status 422.
struct LoginCatchResponse {
  std::string message;
  ErrorsLogin errors;
  static std::optional<LoginCatchResponse> fromJson(std::string_view text);
};

}  // namespace rc
