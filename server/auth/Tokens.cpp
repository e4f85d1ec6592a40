/*
 * Creates bearer tokens, checks their form and derives the digest they are looked up by. What
 * newToken() returns passes looksLikeToken(), since both keep to 43 characters of the URL-safe
 * alphabet; tokenHash() digests the token's text, not the random bytes behind it.
 */
#include "auth/Tokens.h"

#include <sodium.h>

namespace rc::cloud {
namespace {
constexpr std::size_t kTokenBytes = 32;
}

std::string newToken() {
  unsigned char random[kTokenBytes];
  randombytes_buf(random, sizeof random);
  const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  std::string text(sodium_base64_encoded_len(kTokenBytes, variant), '\0');
  sodium_bin2base64(text.data(), text.size(), random, sizeof random, variant);
  text.resize(text.size() - 1);  // the terminating NUL
  sodium_memzero(random, sizeof random);
  return text;
}

std::string tokenHash(std::string_view token) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
  char hex[crypto_hash_sha256_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return std::string(hex, sizeof hex - 1);
}

bool looksLikeToken(std::string_view text) {
  // 32 bytes are 256 bits: 42 characters of 6 bits carry 252, and a 43rd carries the last 4.
  if (text.size() != 43) return false;
  for (const char c : text) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace rc::cloud
