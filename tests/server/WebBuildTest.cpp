// The browser build at /play, through the service's router without a network: which file, in which
// encoding, with which type and cache lifetime; and a folder that cannot be served.

#include "web/WebBuild.h"

#include <gtest/gtest.h>

#include <fstream>

#include "server/TempFolder.h"

namespace rc::test {
namespace {

using rc::cloud::HttpRequest;
using rc::cloud::HttpResponse;
using rc::cloud::Router;
using rc::cloud::WebBuild;

// Writes a small build into a temporary folder, loads it, installs it into a router and dispatches
// GET requests to it, checking status, body and headers. The order in SetUp matters: the files
// must exist before the load, which reads them once, and the routes must be installed before the
// first request. Each encoded copy has a text of its own, such as BR-script, so the body alone
// tells which copy was served.
void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A build as web-package.sh lays it out: the page, a hashed script with both encoded copies, a
// hashed wasm with a gzip copy only, and a file without a hash.
class WebBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& dir = folder.path();
    write(dir / "index.html", "<html>page</html>");
    write(dir / "index.html.br", "BR-page");
    write(dir / "rail-charge.0123456789abcdef.js", "script");
    write(dir / "rail-charge.0123456789abcdef.js.br", "BR-script");
    write(dir / "rail-charge.0123456789abcdef.js.gz", "GZ-script");
    write(dir / "rail-charge.fedcba9876543210.wasm", "wasm");
    write(dir / "rail-charge.fedcba9876543210.wasm.gz", "GZ-wasm");
    write(dir / "notes.txt", "notes");
    std::filesystem::create_directory(dir / "sub");
    write(dir / "sub" / "hidden.txt", "hidden");
    std::string error;
    std::optional<WebBuild> build = WebBuild::load(dir, error);
    ASSERT_TRUE(build) << error;
    // The page, the script, the wasm and the notes make four. The encoded copies are not counted
    // as files, nor is anything in the subfolder.
    EXPECT_EQ(build->files(), 4u);
    // The build is destroyed when SetUp returns, so the routes must hold on their own to what they
    // serve later.
    build->install(router);
  }

  // With no encodings given the header is left out altogether, as opposed to being sent empty.
  HttpResponse get(const std::string& path, const std::string& encodings = "") {
    HttpRequest request;
    request.method = "GET";
    request.path = path;
    if (!encodings.empty()) request.headerLines.emplace_back("Accept-Encoding", encodings);
    HttpResponse response;
    router.dispatch(request, response);
    return response;
  }

  TempFolder folder;
  Router router;
};

TEST_F(WebBuildTest, ServesEachFileInTheBestEncodingTheBrowserTakesWithItsTypeAndLifetime) {
  struct Case {
    std::string path, encodings;
    int status;
    std::string body, encoding, type, cache;
  };
  // 365 * 24 * 3600 seconds. Only names with a hash get it, since changed content would then come
  // under a new name; the page and the notes are "no-cache".
  const std::string year = "public, max-age=31536000, immutable";
  // Brotli wins over gzip even when it is named last, but q=0 rules it out and gzip is taken. The
  // wasm has no Brotli copy, so "br, gzip" gives gzip, and the notes have no copy at all, so they
  // go out plain without a Content-Encoding.
  const Case cases[] = {
      {"/play/", "gzip, deflate, br", 200, "BR-page", "br", "text/html; charset=utf-8", "no-cache"},
      {"/play/index.html", "", 200, "<html>page</html>", "", "text/html; charset=utf-8", "no-cache"},
      {"/play/rail-charge.0123456789abcdef.js", "br", 200, "BR-script", "br", "text/javascript; charset=utf-8", year},
      {"/play/rail-charge.0123456789abcdef.js", "gzip;q=1, br;q=0", 200, "GZ-script", "gzip",
       "text/javascript; charset=utf-8", year},
      {"/play/rail-charge.0123456789abcdef.js", "identity", 200, "script", "", "text/javascript; charset=utf-8", year},
      {"/play/rail-charge.fedcba9876543210.wasm", "br, gzip", 200, "GZ-wasm", "gzip", "application/wasm", year},
      {"/play/notes.txt", "br", 200, "notes", "", "text/plain; charset=utf-8", "no-cache"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " with " + c.encodings);
    const HttpResponse response = get(c.path, c.encodings);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.payload(), c.body);
    EXPECT_EQ(response.header("Content-Encoding"), c.encoding);
    EXPECT_EQ(response.header("Content-Type"), c.type);
    EXPECT_EQ(response.header("Cache-Control"), c.cache);
    // Expected on plain replies too, so that a shared cache does not hand one browser's encoding
    // to another.
    EXPECT_EQ(response.header("Vary"), "Accept-Encoding");
  }
}

TEST_F(WebBuildTest, OnlyTheFilesReadAtStartAreServedAndThePageIsBelowPlaySlash) {
  const HttpResponse bare = get("/play");
  EXPECT_EQ(bare.status, 308);
  EXPECT_EQ(bare.header("Location"), "/play/");
  // Encoded copies are reached only through the name of their file, never by their own, even when
  // the browser accepts the encoding.
  for (const char* path : {"/play/missing.js", "/play/sub/hidden.txt", "/play/../index.html", "/play/index.html.br",
                           "/play/rail-charge.0123456789abcdef.js.gz"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(get(path, "br, gzip").status, 404);
  }
  // A file added after the start is not served: nothing of a request reaches the disk.
  write(folder.path() / "later.js", "later");
  EXPECT_EQ(get("/play/later.js").status, 404);
}

TEST(WebBuildLoad, AFolderWithoutThePageOrThatCannotBeReadIsRefusedWithTheReason) {
  TempFolder empty;
  std::string error;
  EXPECT_FALSE(WebBuild::load(empty.path(), error));
  EXPECT_NE(error.find("no index.html"), std::string::npos) << error;
  // The string still holds the first reason, so load must report the new one into a string that is
  // not empty.
  EXPECT_FALSE(WebBuild::load(empty.path() / "absent", error));
  EXPECT_NE(error.find("cannot read the folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace rc::test
