/*
 * Loads libcurl at run time and gathers the functions the HTTP code calls into a table of
 * pointers, so a missing library becomes a text reason. The first use of either accessor triggers
 * the load. Its outcome, table or reason, is then kept and shared by both.
 */
#include "platform/net/internal/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "platform/log/Log.h"

namespace rc {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

// The cast takes its type from the table's member, since dlsym knows no signatures. Only the first
// missing name is kept.
template <class Function>
void bind(void* library, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function == nullptr && missing.empty()) missing = name;
}

struct Loaded {
  std::optional<CurlLibrary> library;
  std::string unavailable;  // why library is empty
};

// The local static runs its initialiser once, even with concurrent first callers, so a failed load
// is neither retried nor warned about again.
const Loaded& loaded() {
  static const Loaded once = [] {
    Loaded out;
    out.library = CurlLibrary::open(kLibrary, out.unavailable);
    if (!out.library) log::warn("HTTP: {}; no web calls in this run", out.unavailable);
    return out;
  }();
  return once;
}

}  // namespace

std::optional<CurlLibrary> CurlLibrary::open(const char* file, std::string& why) {
  // RTLD_NOW resolves the library's own symbols here, so an unresolved one fails the load instead
  // of a later call.
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // dlerror clears its message when read and may return null, hence one read and a fallback.
    const char* error = dlerror();
    why = fmt::format("the HTTP library {} could not be loaded ({})", file, error ? error : "no reason given");
    return std::nullopt;
  }
  CurlLibrary curl{};
  std::string missing;
  bind(library, "curl_global_init", curl.global_init, missing);
  bind(library, "curl_version_info", curl.version_info, missing);
  bind(library, "curl_free", curl.free, missing);
  bind(library, "curl_url", curl.url, missing);
  bind(library, "curl_url_cleanup", curl.url_cleanup, missing);
  bind(library, "curl_url_get", curl.url_get, missing);
  bind(library, "curl_url_set", curl.url_set, missing);
  bind(library, "curl_easy_init", curl.easy_init, missing);
  bind(library, "curl_easy_cleanup", curl.easy_cleanup, missing);
  bind(library, "curl_easy_setopt", curl.easy_setopt, missing);
  bind(library, "curl_easy_getinfo", curl.easy_getinfo, missing);
  bind(library, "curl_easy_strerror", curl.easy_strerror, missing);
  bind(library, "curl_slist_append", curl.slist_append, missing);
  bind(library, "curl_slist_free_all", curl.slist_free_all, missing);
  bind(library, "curl_multi_init", curl.multi_init, missing);
  bind(library, "curl_multi_cleanup", curl.multi_cleanup, missing);
  bind(library, "curl_multi_add_handle", curl.multi_add_handle, missing);
  bind(library, "curl_multi_remove_handle", curl.multi_remove_handle, missing);
  bind(library, "curl_multi_perform", curl.multi_perform, missing);
  bind(library, "curl_multi_info_read", curl.multi_info_read, missing);
  bind(library, "curl_multi_poll", curl.multi_poll, missing);
  bind(library, "curl_multi_wakeup", curl.multi_wakeup, missing);
  // One gap rejects the whole table: libcurl 7.66 has curl_multi_poll but not curl_multi_wakeup,
  // so the latter is named.
  if (!missing.empty()) {
    why = fmt::format("the HTTP library {} has no {} (libcurl 7.68 or later is needed)", file, missing);
    dlclose(library);
    return std::nullopt;
  }
  curl.global_init(CURL_GLOBAL_DEFAULT);
  // Without the threaded resolver a name lookup could outlast the call's time limit.
  if (!(curl.version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS)) {
    log::warn("HTTP: this libcurl resolves names synchronously; a slow lookup may outlast the time limit");
  }
  // The handle stays open on success because the table's pointers lead into the library.
  return curl;
}

// Null after a failed load; otherwise points into the static result, so callers must not delete
// it.
const CurlLibrary* CurlLibrary::get() {
  const Loaded& curl = loaded();
  return curl.library ? &*curl.library : nullptr;
}

const std::string& CurlLibrary::unavailable() { return loaded().unavailable; }

}  // namespace rc
