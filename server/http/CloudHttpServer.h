#pragma once
// The HTTP server of the service: cpp-httplib parses and routes requests, but the connections are
// handled here, because the library's own scheme gives every open connection a thread for as long
// as it stays open, so a few thousand idle clients would starve everyone else.
//
// Here an accepted connection is parked in an epoll set, costing a socket and a small record. Only
// when bytes arrive is it handed to one of a fixed number of worker threads, which serves the
// request and parks the connection again (keep-alive). Connections idle past the idle time-out
// are closed, the oldest first when there are too many. `requestStop()` closes the listening socket and
// the idle connections at once and lets the workers finish the requests in flight.
//
//   CloudHttpServer server(HttpLimits{}, nullptr);
//   api.install(server);
//   server.bindTo("127.0.0.1", 8080);
//   server.run();                       // returns after requestStop()

#include <httplib.h>
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rc::cloud {

struct HttpLimits {
  std::size_t workers = 16;                       ///< threads serving requests
  std::size_t maxConnections = 10000;             ///< open connections kept at most (idle ones closed first)
  std::chrono::seconds idleTimeout{30};           ///< a connection with no request for this long is closed
  std::chrono::milliseconds ioTimeout{5000};      ///< longest wait for the rest of a request, or to send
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

  /// Calls `logger` after every answer (the server needs the library's logger slot for itself).
  void logRequestsWith(httplib::Logger logger);

 private:
  struct Connection;

  bool process_and_close_socket(socket_t sock) override;
  void watchIdle();
  void serve();
  void serveOne(Connection& connection);
  void park(Connection* connection);
  void close(Connection* connection);
  void closeIdle(std::chrono::steady_clock::time_point now);
  void drain();

  HttpLimits limits_;
  httplib::Logger logger_;
  SSL_CTX* tls_;
  int epoll_ = -1;
  int wakeup_ = -1;
  std::atomic<bool> stopping_{false};

  std::mutex mutex_;  // guards everything below
  std::list<Connection*> idle_;  // parked connections, oldest first
  std::deque<Connection*> ready_;  // connections with bytes to read, waiting for a worker
  std::size_t open_ = 0;
  std::condition_variable readyAdded_;
  std::condition_variable allClosed_;

  std::vector<std::thread> workers_;
  std::thread watcher_;
};

}  // namespace rc::cloud
