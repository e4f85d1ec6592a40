// The browser build's protected store: the page's own origin storage (localStorage), which only
// pages of the same origin can read. Keys are prefixed so they stay apart from anything else the
// origin keeps there. A browser that refuses storage (some private modes) answers no probe, and
// the credential store falls back to its file, which then lasts as long as the page.
#include "platform/storage/SecretService.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/log/Log.h"

namespace rc {
namespace {

// clang-format off
EM_JS(int, originStorageWorks, (), {
  try {
    const probe = "rail-charge:probe";
    window.localStorage.setItem(probe, "1");
    window.localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});

// The value under the key, as a malloc'ed UTF-8 string; 0 when there is none or storage fails.
EM_JS(char*, originStorageGet, (const char* key), {
  try {
    const value = window.localStorage.getItem("rail-charge:" + UTF8ToString(key));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, originStorageSet, (const char* key, const char* value), {
  try {
    window.localStorage.setItem("rail-charge:" + UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, originStorageRemove, (const char* key), {
  try {
    window.localStorage.removeItem("rail-charge:" + UTF8ToString(key));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

SecretService::SecretService(std::chrono::milliseconds timeout) : timeout_(timeout) {}

bool SecretService::probe() const {
  if (originStorageWorks() != 0) return true;
  log::info("Credentials: the browser refuses this page's storage");
  return false;
}

std::optional<std::string> SecretService::lookup(const std::string& key) const {
  char* value = originStorageGet(key.c_str());
  if (value == nullptr) return std::nullopt;
  std::string copy(value);
  std::free(value);
  return copy;
}

bool SecretService::store(const std::string& key, std::string_view secret) const {
  if (originStorageSet(key.c_str(), std::string(secret).c_str()) != 0) return true;
  log::warn("Credentials: the browser did not keep {}", key);
  return false;
}

bool SecretService::clear(const std::string& key) const {
  if (originStorageRemove(key.c_str()) != 0) return true;
  log::warn("Credentials: the browser did not remove {}", key);
  return false;
}

}  // namespace rc
