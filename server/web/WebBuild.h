#pragma once
// The browser build of the game (the folder `make web` fills, build/web), served at /play: read
// into memory once at start, each file with the brotli and gzip copies beside it, and sent in the
// best encoding the browser accepts. Names that carry a content hash ("rail-charge.<16 hex>.js")
// may be kept by browsers for a year; the page itself (index.html, also at /play/) is asked about
// every time, so a new build reaches players at their next visit.
//
//   std::string error;
//   std::optional<WebBuild> build = WebBuild::load("build/web", error);
//   if (build) build->install(router);   // GET /play, /play/, /play/{file}
//
// Only the files found at start are served, by their exact names: no path from a request ever
// reaches the file system.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "http/Router.h"

namespace rc::cloud {

class WebBuild {
 public:
  /// The files of `folder` (not its subfolders); nullopt with `error` set when it cannot be read
  /// or holds no index.html.
  static std::optional<WebBuild> load(const std::filesystem::path& folder, std::string& error);

  /// Adds the routes of /play.
  void install(Router& router) const;

  /// The number of files served (their encoded copies not counted).
  std::size_t files() const { return files_.size(); }

 private:
  struct File {
    std::shared_ptr<const std::string> plain, brotli, gzip;
    std::string type;
    bool hashed = false;
  };

  void serve(const HttpRequest& request, HttpResponse& response) const;

  std::map<std::string, File, std::less<>> files_;
};

/// The Content-Type of a file of the web build, by its name's extension.
std::string_view webContentType(std::string_view name);

/// Whether the Accept-Encoding header `accepted` allows `coding` ("br", "gzip"); "q=0" refuses it.
bool acceptsEncoding(std::string_view accepted, std::string_view coding);

}  // namespace rc::cloud
