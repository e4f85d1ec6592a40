#pragma once
// CurlLibrary: libcurl, loaded when the game first makes or checks a web call, so that a game
// without a cloud service never maps it (with GnuTLS, OpenSSL's libcrypto and the rest that
// libcurl brings, some 7 MiB resident and a fifth of the start-up's symbol lookups).
//
//   const rc::CurlLibrary* curl = rc::CurlLibrary::get();   // loaded on the first call
//   if (!curl) return;                                       // no libcurl: one warning said so
//   CURL* easy = curl->easy_init();
//
// The functions are libcurl's own, looked up by name in "libcurl.so.4" (curl.h gives their
// types). The library stays loaded to the end of the process. Thread-safe.

#include <curl/curl.h>

#include <optional>
#include <string>

namespace rc {

struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_version_info) version_info;
  decltype(&curl_free) free;
  decltype(&curl_url) url;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_set) url_set;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;

  /// The loaded and initialised library, or null (with one warning naming the reason) when it
  /// cannot be loaded or lacks a function.
  static const CurlLibrary* get();
  /// Why get() gives null ("the HTTP library libcurl.so.4 could not be loaded (…)"); empty when
  /// the library is loaded.
  static const std::string& unavailable();
  /// Loads and initialises the libcurl in `file`, or says in `why` what failed (get() loads
  /// "libcurl.so.4" once; this is its one way in).
  static std::optional<CurlLibrary> open(const char* file, std::string& why);
};

}  // namespace rc
