/*
 * Loads a folder of files into memory once and answers requests under /play from there. Loading
 * reads each plain file with its optional .br and .gz copies and refuses a folder without
 * index.html. Once the routes are installed, each file request looks its name up and picks a copy
 * by the Accept-Encoding header. Serving only reads the file map, which is filled during loading.
 */
#include "web/WebBuild.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <system_error>

namespace rc::cloud {
namespace {

namespace fs = std::filesystem;

// Null means the file could not be opened; an empty file gives an empty string. serve() hands out
// this same buffer, hence the shared pointer to const.
std::shared_ptr<const std::string> readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto text = std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return in.bad() ? nullptr : text;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // A blank text must stop here: substr would throw for a start of npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "rail-charge.0123456789abcdef.wasm": the content's hash is part of the name.
bool carriesHash(const std::string& name) {
  static const std::regex hashed(R"(.*\.[0-9a-f]{16}\.[a-z0-9]+)");
  return std::regex_match(name, hashed);
}

}  // namespace

std::string_view webContentType(std::string_view name) {
  static const std::pair<std::string_view, std::string_view> types[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},         {".data", "application/octet-stream"},
      {".css", "text/css; charset=utf-8"},   {".json", "application/json"},
      {".png", "image/png"},                 {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},              {".txt", "text/plain; charset=utf-8"},
  };
  for (const auto& [extension, type] : types) {
    if (name.ends_with(extension)) return type;
  }
  return "application/octet-stream";
}

// Takes one comma-separated entry per pass, and the first that names the coding decides. For
// "gzip;q=0, br", gzip is refused, since only zeros and dots follow q=, and br is allowed because
// it has no parameter. An empty header allows nothing.
bool acceptsEncoding(std::string_view accepted, std::string_view coding) {
  while (!accepted.empty()) {
    const std::size_t comma = accepted.find(',');
    std::string_view entry = trimmed(accepted.substr(0, comma));
    accepted = comma == std::string_view::npos ? std::string_view{} : accepted.substr(comma + 1);
    const std::size_t semicolon = entry.find(';');
    if (trimmed(entry.substr(0, semicolon)) != coding) continue;
    if (semicolon == std::string_view::npos) return true;
    std::string_view parameter = trimmed(entry.substr(semicolon + 1));
    if (!parameter.starts_with("q=")) return true;
    parameter.remove_prefix(2);
    return parameter.find_first_not_of("0.") != std::string_view::npos;  // q=0, q=0.0, q=0.000: refused
  }
  return false;
}

std::optional<WebBuild> WebBuild::load(const fs::path& folder, std::string& error) {
  WebBuild build;
  std::error_code failure;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    // Copies are attached to their plain file below, not served under their own names; one without
    // a plain file is ignored.
    if (name.ends_with(".br") || name.ends_with(".gz")) continue;
    File file;
    file.plain = readWhole(entry.path());
    if (!file.plain) {
      error = "cannot read " + entry.path().string();
      return std::nullopt;
    }
    // A missing copy stays null, and serve() then passes over that encoding.
    file.brotli = readWhole(entry.path().string() + ".br");
    file.gzip = readWhole(entry.path().string() + ".gz");
    file.type = webContentType(name);
    file.hashed = carriesHash(name);
    build.files_.emplace(name, std::move(file));
  }
  // A folder that cannot be opened gives an end iterator, so the loop is skipped and the cause is
  // reported here, ahead of the index.html check.
  if (failure) {
    error = "cannot read the folder " + folder.string() + ": " + failure.message();
    return std::nullopt;
  }
  if (!build.files_.contains("index.html")) {
    error = folder.string() + " holds no index.html (make web builds it)";
    return std::nullopt;
  }
  return build;
}

void WebBuild::install(Router& router) const {
  // The page's own files are named relative to it: it is at /play/, not /play.
  router.get("/play", [](const HttpRequest&, HttpResponse& response) {
    response.status = 308;
    response.setHeader("Location", "/play/");
  }, Runs::OnIoThread);
  // The handler keeps a pointer to this object, so the WebBuild must be neither moved nor
  // destroyed while the router can still call it.
  const auto serveFile = [this](const HttpRequest& request, HttpResponse& response) { serve(request, response); };
  router.get("/play/{file...}", serveFile, Runs::OnIoThread);
}

// Every file is in memory: the answer takes microseconds and never blocks the I/O thread.
void WebBuild::serve(const HttpRequest& request, HttpResponse& response) const {
  std::string_view name = request.param("file");
  if (name.empty()) name = "index.html";
  const auto found = files_.find(name);
  if (found == files_.end()) return response.setMessage(404, "There is no such file in the game.");
  const File& file = found->second;
  const std::string_view accepted = request.header("Accept-Encoding");
  response.setHeader("Content-Type", file.type);
  // Sent with the plain copy too: the body depends on the request header, and a shared cache must
  // not give a brotli copy to a client that cannot read it.
  response.setHeader("Vary", "Accept-Encoding");
  response.setHeader("X-Content-Type-Options", "nosniff");
  // 31536000 seconds are 365 days. With no-cache a browser may still store the file but must check
  // with the server before each use.
  response.setHeader("Cache-Control", file.hashed ? "public, max-age=31536000, immutable" : "no-cache");
  if (file.brotli && acceptsEncoding(accepted, "br")) {
    response.setHeader("Content-Encoding", "br");
    response.sharedBody = file.brotli;
  } else if (file.gzip && acceptsEncoding(accepted, "gzip")) {
    response.setHeader("Content-Encoding", "gzip");
    response.sharedBody = file.gzip;
  } else {
    response.sharedBody = file.plain;
  }
}

}  // namespace rc::cloud
