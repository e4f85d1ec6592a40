#pragma once
// The service's HTTP/1.1 server: Boost.Beast on Boost.Asio, one C++20 coroutine per connection,
// so an open connection costs a socket, a coroutine frame and a small buffer, never a thread.
//
// A few I/O threads run every connection: they accept, read heads and bodies under deadlines,
// check the framing, and write answers. Handlers run on a bounded pool of their own (they may
// block on the database); a route marked `Runs::OnIoThread` (liveness) is answered on the I/O
// thread at once, so a full pool never silences it. The pool's queue is bounded too: a request
// that finds it full is answered 503 with Retry-After at once instead of waiting.
//
// What a request may cost is bounded: the whole head (request line and every header line) at
// most `maxHeaderBytes` and read within `headDeadline` of its first byte, however slowly it
// trickles; the body at most `maxBodyBytes` within `bodyDeadline`; an idle keep-alive connection
// is closed after `idleTimeout`; at most `maxConnections` open and `maxConnectionsPerAddress` from
// one peer (a connection past either is closed at once). Framing is strict: one Content-Length,
// never with Transfer-Encoding, no bare LF line ends, no obsolete line folding; a request that
// breaks it is answered 400 and its connection closed, since nothing after it can be trusted.
//
// Keep-alive and pipelining as HTTP/1.1 has them: answers go out in request order. `requestStop()`
// closes the listening socket and the idle connections; requests in flight are answered (with
// "Connection: close") and `run()` returns once every connection is gone. TLS is optional; a new
// context from `replaceTls` serves new connections while open ones keep theirs.
//
//   HttpServer server(HttpLimits{}, router);
//   server.observe(metrics);
//   int port = server.bindTo("127.0.0.1", 0);
//   server.run();                       // returns after requestStop()

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "http/Router.h"

namespace rc::cloud {

class Metrics;

struct HttpLimits {
  std::size_t ioThreads = 2;                       ///< threads running every connection
  std::size_t workers = 16;                        ///< handler threads (each may hold a database connection)
  std::size_t maxPending = 256;                    ///< requests on the pool, running or waiting; more get 503
  std::size_t maxConnections = 10000;              ///< open connections at most
  std::size_t maxConnectionsPerAddress = 256;      ///< from one peer address (0: no limit, behind a balancer)
  std::size_t maxHeaderBytes = 16 * 1024;          ///< request line and header lines together
  std::size_t maxBodyBytes = 256 * 1024;           ///< a larger body is 413
  std::chrono::milliseconds headDeadline{10000};   ///< from the first byte of a request to the end of its head
  std::chrono::milliseconds bodyDeadline{10000};   ///< to read the body once the head is in
  std::chrono::milliseconds writeDeadline{10000};  ///< to send one answer
  std::chrono::milliseconds idleTimeout{30000};    ///< a connection with no request for this long is closed
  std::size_t maxRequestsPerConnection = 100000;   ///< keep-alive requests before the connection is closed
  bool trustForwardedFor = false;                  ///< the client is the right-most X-Forwarded-For entry
};

/// The files of a TLS certificate.
struct TlsFiles {
  std::string certFile;  ///< PEM certificate chain
  std::string keyFile;   ///< PEM private key
};

class HttpServer {
 public:
  /// `router` is kept by reference and must outlive the server.
  HttpServer(HttpLimits limits, const Router& router);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  /// Serves TLS with these files from now on; false (and nothing changed) when they cannot be
  /// loaded. Connections already open keep the context they started with. Safe from any thread.
  bool replaceTls(const TlsFiles& files, std::string& error);

  /// Where the counters go (kept by reference; set before `run()`).
  void observe(Metrics& metrics) { metrics_ = &metrics; }

  /// Called after every answer, also for requests the HTTP layer refused itself (set before `run()`).
  using RequestLogger = std::function<void(const HttpRequest&, const HttpResponse&, double millis)>;
  void logRequestsWith(RequestLogger logger) { logger_ = std::move(logger); }

  /// Binds and listens; returns the port (a free one for port 0), or -1 when the address is taken
  /// or invalid.
  int bindTo(const std::string& host, int port);

  /// Serves until `requestStop()`; returns once the requests in flight are answered.
  void run();

  /// Stops accepting, closes idle connections, answers what is in flight. Safe from any thread
  /// and before `run()`.
  void requestStop();

 private:
  struct State;
  const HttpLimits limits_;
  Metrics* metrics_ = nullptr;
  RequestLogger logger_;
  std::unique_ptr<State> state_;
};

}  // namespace rc::cloud
