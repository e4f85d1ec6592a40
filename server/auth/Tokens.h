#pragma once
// Bearer tokens: 32 random bytes sent as base64url without padding (43 characters). The service
// stores only a token's SHA-256, so a copy of the database lets nobody log in.
//
//   std::string token = newToken();
//   store.addToken(account, {tokenHash(token), now, now + lifetime});

#include <string>
#include <string_view>

namespace rc::cloud {

/// A fresh random token (libsodium's generator).
std::string newToken();

/// The lower-case hexadecimal SHA-256 of `token`.
std::string tokenHash(std::string_view token);

/// Whether `text` has the form of a token (43 base64url characters); anything else is refused
/// before it reaches the database.
bool looksLikeToken(std::string_view text);

}  // namespace rc::cloud
