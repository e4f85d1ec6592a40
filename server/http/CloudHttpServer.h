#pragma once
// The HTTP server of the service: cpp-httplib parses and routes requests, but the connections are
// handled here, because the library's own scheme gives every open connection a thread for as long
// as it stays open, so a few thousand idle clients would starve everyone else.
//
// Here an accepted connection is parked in an epoll set, costing a socket and a small record. A
// fixed number of worker threads wait on that set; the one that the kernel wakes for a connection
// with bytes to read serves the request and parks the connection again (keep-alive), so a request
// costs one wake-up and no hand-over between threads. A sweeper closes connections idle past the
// idle time-out, the oldest first when there are too many. `requestStop()` closes the listening socket and
// the idle connections at once and lets the workers finish the requests in flight.
//
// The library's own request and response never leave this class: every request goes to the
// service's `Router` as an `HttpRequest`.
//
//   CloudHttpServer server(HttpLimits{}, nullptr);
//   server.route(router, /*trustForwardedFor=*/false);
//   server.bindTo("127.0.0.1", 8080);
//   server.run();                       // returns after requestStop()

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "http/Router.h"

namespace rc::cloud {

struct HttpLimits {
  std::size_t workers = 16;                       ///< threads serving requests
  std::size_t maxConnections = 10000;             ///< open connections kept at most (idle ones closed first)
  std::chrono::seconds idleTimeout{30};           ///< a connection with no request for this long is closed
  std::chrono::milliseconds ioTimeout{5000};      ///< longest wait for the next bytes of a request, or to send
  std::chrono::seconds requestDeadline{30};       ///< longest time to read one request and send its answer
  std::size_t maxRequestsPerConnection = 100000;  ///< keep-alive requests before the connection is closed
};

class CloudHttpServer final : public httplib::Server {
 public:
  /// `tls` (owned by the caller, outliving the server) makes every connection TLS.
  CloudHttpServer(HttpLimits limits, SSL_CTX* tls);
  ~CloudHttpServer() override;

  /// Binds and listens with a long accept queue; returns the port (a free one for port 0), or -1
  /// when the address is taken or invalid.
  int bindTo(const std::string& host, int port);

  /// Serves until `requestStop()`; returns once the requests in flight are answered.
  void run();

  /// Stops accepting connections and closes the idle ones; `run()` then returns once the requests in
  /// flight are answered. Safe from any thread, also before `run()` has begun listening (where the
  /// library's own `stop()` would do nothing).
  void requestStop();

  /// Milliseconds since the current request of this worker thread began to arrive.
  static double requestMillis();

  /// Answers every request through `router` (kept by reference). With `trustForwardedFor` a
  /// request's client is the right-most X-Forwarded-For entry (see HttpRequest.h).
  void route(const Router& router, bool trustForwardedFor);

  /// Called after every answer, also for requests the HTTP layer refused itself.
  using RequestLogger = std::function<void(const HttpRequest&, const HttpResponse&, double millis)>;
  void logRequestsWith(RequestLogger logger);

 private:
  struct Connection;

  bool process_and_close_socket(socket_t sock) override;
  void sweepIdle();
  void serve();
  /// Takes a connection the kernel reported; false for the wake-up of requestStop().
  bool take(const epoll_event& event);
  void serveOne(Connection& connection);
  void park(Connection* connection);
  static bool hasArrived(const Connection& connection);
  void close(Connection* connection);
  void closeIdle(std::chrono::steady_clock::time_point now);
  void drain();

  HttpLimits limits_;
  RequestLogger logger_;
  bool trustForwardedFor_ = false;
  SSL_CTX* tls_;
  int epoll_ = -1;
  int wakeup_ = -1;
  std::atomic<bool> stopping_{false};

  std::mutex mutex_;  // guards everything below
  // Parked connections by their parking ticket, which rises with every parking: the first entry is
  // the one idle longest. The epoll event of a connection carries its ticket, so an event that
  // arrives for a connection the sweeper has just closed finds no entry and is dropped.
  std::map<std::uint64_t, Connection*> idle_;
  std::uint64_t nextTicket_ = 1;  // 0 is the wake-up of requestStop()
  std::size_t open_ = 0;
  std::condition_variable allClosed_;
  std::condition_variable stopped_;

  std::vector<std::thread> workers_;
  std::thread sweeper_;
};

}  // namespace rc::cloud
