#pragma once
// The service's routes: which handler answers a method and a path. Handlers know nothing of the
// HTTP library underneath; they take an `HttpRequest` and fill an `HttpResponse`, and the HTTP
// layer (http/HttpServer.h) reads requests off the wire, asks the router, and writes the answers.
//
//   Router router;
//   router.post("/api/login", [&](const HttpRequest& request, HttpResponse& response) { ... });
//   router.get("/api/runs/{run}", showRun);          // request.param("run")
//   router.get("/play/{file...}", serveFile);        // the rest of the path, slashes and all
//   router.get("/api/health", health, Runs::OnIoThread);
//
// The interface, in full:
// - A pattern is a path of segments; a segment `{name}` matches one non-empty segment, a last
//   segment `{name...}` matches the rest of the path (possibly empty). Matching is on the
//   decoded path, exact otherwise (no trailing-slash folding). The first route added that matches
//   wins, so add literal routes before parameter routes that would cover them.
// - A GET route also answers HEAD (the HTTP layer drops the body). A path some route knows but
//   not for this method is 405 with an Allow header; an unknown path is 404; both JSON messages.
// - Request: `method`, `path`, `query("name")`, `queryString`, `header("Name")` (first line),
//   `headers("Name")` (every line: X-Forwarded-For may come in several), `body`,
//   `remoteAddress`/`remotePort` (the connected peer), `clientAddress` (the peer, or behind a
//   trusted balancer the right-most X-Forwarded-For entry), `id` (in the request's log line),
//   `param("name")`. Response: `status`, `setHeader`/`addHeader`, `setBody(text, type)`,
//   `sharedBody` (a cached file sent without a copy), `setMessage(status, text)`.
// - Where a handler runs: `Runs::OnPool` (the default) on the bounded pool of handler threads,
//   where blocking on the database or the disk is fine; `Runs::OnIoThread` on the thread that
//   read the request, for answers that take microseconds and must come even when the pool is
//   full (liveness). A handler on the I/O thread must never block.
// - A handler that throws answers 500 `{"message"}`, or what the handler set with `onException`
//   makes of it (the database's "busy" becomes 503). Bodies are at most the HTTP layer's limit
//   (256 KiB) before any handler sees them.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "http/HttpRequest.h"
#include "http/HttpResponse.h"

namespace rc::cloud {

enum class Runs { OnPool, OnIoThread };

class Router {
 public:
  using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
  using ExceptionHandler = std::function<void(std::exception_ptr, const HttpRequest&, HttpResponse&)>;

  /// What a request resolved to: a handler and where it runs, or none with the refusal's status.
  struct Target {
    const Handler* handler = nullptr;
    Runs runs = Runs::OnPool;
    int status = 404;   ///< 404 or 405 when there is no handler
    std::string allow;  ///< the methods of the path, for a 405
    std::string_view pattern = "unmatched";  ///< the route's pattern, for the metrics (valid as the router)
  };

  void add(std::string_view method, std::string_view pattern, Handler handler, Runs runs = Runs::OnPool);
  void get(std::string_view pattern, Handler handler, Runs runs = Runs::OnPool);
  void post(std::string_view pattern, Handler handler, Runs runs = Runs::OnPool);
  void del(std::string_view pattern, Handler handler, Runs runs = Runs::OnPool);

  /// Turns what a handler threw into an answer (called with the request and a fresh response).
  void onException(ExceptionHandler handler) { onException_ = std::move(handler); }

  /// Finds the route of the request and fills its path parameters.
  Target resolve(HttpRequest& request) const;
  /// Runs the target's handler (or writes its 404/405), catching what it throws.
  void invoke(const Target& target, const HttpRequest& request, HttpResponse& response) const;
  /// resolve() then invoke(), on the calling thread.
  void dispatch(HttpRequest& request, HttpResponse& response) const;

 private:
  struct Route {
    std::string method;
    std::string pattern;
    std::vector<std::string> segments;
    Handler handler;
    Runs runs;
  };

  static bool matches(const Route& route, std::string_view path, std::vector<std::pair<std::string, std::string>>& params);

  std::vector<Route> routes_;
  ExceptionHandler onException_;
};

}  // namespace rc::cloud
