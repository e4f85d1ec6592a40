// The service's routes and request fields, without a network: which handler a method and a path
// reach, what the path parameters, query values and repeated headers read as.

#include "http/Router.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace rc::test {
namespace {

using rc::cloud::HttpRequest;
using rc::cloud::HttpResponse;
using rc::cloud::Router;

HttpRequest requestFor(std::string method, std::string path, std::string query = "") {
  HttpRequest request;
  request.method = std::move(method);
  request.path = std::move(path);
  request.queryString = std::move(query);
  return request;
}

// Each handler answers its own name and the parameters it got, so a case can see which one ran.
Router sampleRouter() {
  Router router;
  // Makes a handler that owns a copy of its name, since the name passed in is gone by the time the
  // router calls the handler. The parameters follow the name as key=value, so an empty value still
  // shows: "/play/" gives "file file=".
  const auto named = [](std::string name) {
    return [name](const HttpRequest& request, HttpResponse& response) {
      std::string text = name;
      for (const auto& [key, value] : request.params) text += " " + key + "=" + value;
      response.setBody(text, "text/plain");
    };
  };
  router.get("/", named("page"));
  // Must come before "/api/runs/{run}", which matches this path too; added after it, a request for
  // "daily" would be answered "run run=daily".
  router.get("/api/runs/daily", named("daily"));
  router.get("/api/runs/{run}", named("run"));
  router.post("/api/runs/{run}/report", named("report"));
  router.del("/api/account", named("delete"));
  router.get("/play", named("play"));
  // Takes the rest of the path, slashes included, so "assets/game.wasm" arrives as one value.
  // "/play" without the slash needs the route above.
  router.get("/play/{file...}", named("file"));
  router.get("/boom", [](const HttpRequest&, HttpResponse&) { throw std::runtime_error("boom"); });
  return router;
}

TEST(Router, SendsEachMethodAndPathToItsHandler) {
  struct Case {
    const char* method;
    const char* path;
    int status;
    const char* body;  // the handler's answer, or "" for a refusal
  };
  const Case cases[] = {
      {"GET", "/", 200, "page"},
      {"HEAD", "/", 200, "page"},
      {"GET", "/api/runs/daily", 200, "daily"},  // the literal route added first wins
      {"GET", "/api/runs/42", 200, "run run=42"},
      {"POST", "/api/runs/42/report", 200, "report run=42"},
      {"GET", "/api/runs/", 404, ""},  // a parameter matches a non-empty segment only
      {"GET", "/api/runs/42/", 404, ""},
      {"GET", "/api/runs/42/x", 404, ""},
      {"DELETE", "/api/account", 200, "delete"},
      {"GET", "/play", 200, "play"},
      {"GET", "/play/", 200, "file file="},
      {"GET", "/play/assets/game.wasm", 200, "file file=assets/game.wasm"},
      {"GET", "/nothing", 404, ""},
      {"GET", "nothing", 404, ""},
      {"POST", "/", 405, ""},
      {"PUT", "/api/runs/42", 405, ""},
  };
  // One router serves all the cases, as dispatch works on a const one; only the request and the
  // response are new for each.
  const Router router = sampleRouter();
  for (const Case& c : cases) {
    HttpRequest request = requestFor(c.method, c.path);
    HttpResponse response;
    router.dispatch(request, response);
    EXPECT_EQ(response.status, c.status) << c.method << " " << c.path;
    // The sample handlers answer in plain text and the router's own refusals are JSON, so the type
    // also tells which of the two answered.
    const std::string_view expectedType = c.status == 200 ? "text/plain" : "application/json";
    EXPECT_EQ(response.header("Content-Type"), expectedType) << c.path;
    if (c.status == 200) {
      EXPECT_EQ(response.body, c.body) << c.method << " " << c.path;
    }
  }
}

TEST(Router, NamesTheAllowedMethodsOfAKnownPathAndTurnsAThrowIntoA500) {
  const Router router = sampleRouter();
  HttpRequest post = requestFor("POST", "/api/runs/7");
  HttpResponse refused;
  router.dispatch(post, refused);
  EXPECT_EQ(refused.status, 405);
  // HEAD is listed although only GET was added for the path, as a GET route answers HEAD as well.
  // The lower-case name checks that the lookup ignores case.
  EXPECT_EQ(refused.header("allow"), "GET, HEAD");

  HttpRequest boom = requestFor("GET", "/boom");
  HttpResponse failed;
  router.dispatch(boom, failed);
  EXPECT_EQ(failed.status, 500);
  // The body is a fixed message: the exception's own text, "boom", must not reach the client.
  EXPECT_EQ(failed.body, R"({"message":"The service could not complete the request."})");
}

TEST(Router, ReadsQueryValuesRepeatedHeadersAndTheForwardedClient) {
  // Both "%20" and "+" read as a space. A name without "=" is present but empty, while a broken
  // escape reads as nullopt, just like a name that is not there.
  HttpRequest request = requestFor("GET", "/", "limit=10&name=a%20b+c&flag&bad=%zz");
  EXPECT_EQ(request.query("limit"), "10");
  EXPECT_EQ(request.query("name"), "a b c");
  EXPECT_EQ(request.query("flag"), "");
  EXPECT_EQ(request.query("bad"), std::nullopt);
  EXPECT_EQ(request.query("missing"), std::nullopt);

  // Two lines whose names differ only in case count as one header given twice. The last entry of
  // the last line is the one taken, without the spaces around it: 192.0.2.9. Entries before it may
  // be the client's own claims, as a proxy appends the address it saw.
  request.headerLines = {{"X-Forwarded-For", "6.6.6.6, 7.7.7.7"}, {"x-forwarded-for", " 10.0.0.1, 192.0.2.9 "}};
  EXPECT_EQ(request.headers("X-FORWARDED-FOR").size(), 2u);
  EXPECT_EQ(request.header("X-Forwarded-For"), "6.6.6.6, 7.7.7.7");
  EXPECT_EQ(rc::cloud::lastForwardedFor(request), "192.0.2.9");
  request.headerLines = {{"X-Forwarded-For", "203.0.113.5"}};
  EXPECT_EQ(rc::cloud::lastForwardedFor(request), "203.0.113.5");
  request.headerLines.clear();
  EXPECT_EQ(rc::cloud::lastForwardedFor(request), "");
}

TEST(Router, ResponseHeadersKeepRepeatsOrReplaceThem) {
  HttpResponse response;
  response.addHeader("Vary", "Accept-Encoding");
  response.addHeader("vary", "Origin");
  EXPECT_EQ(response.headerLines.size(), 2u);
  // Setting replaces both earlier lines whatever the case of their names, so one is left of the
  // two.
  response.setHeader("VARY", "*");
  ASSERT_EQ(response.headerLines.size(), 1u);
  EXPECT_EQ(response.header("Vary"), "*");
}

}  // namespace
}  // namespace rc::test
