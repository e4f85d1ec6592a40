#pragma once
// A cloud service written for a test: cpp-httplib handlers on a free loopback port, in a thread of
// their own. Handlers that hold a reply back wait on `held()`, which the destructor releases.
//
//   FakeService service;
//   service.server.Post("/api/login", [](const auto&, auto& res) { res.status = 500; });
//   service.start();                       // then http://127.0.0.1:<port>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace rc::test {

/// The content type of every JSON reply.
inline constexpr const char* kJson = "application/json";

class FakeService {
 public:
  httplib::Server server;

  ~FakeService() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      released_ = true;
    }
    wake_.notify_all();
    server.stop();
    if (thread_.joinable()) thread_.join();
  }

  void start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    // The socket listens from bind on; connections made before the loop runs wait in its backlog.
    while (!server.is_running()) std::this_thread::yield();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  /// Blocks a handler for `limit`, or until the service is torn down.
  void hold(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(lock_);
    wake_.wait_for(guard, limit, [this] { return released_; });
  }

 private:
  int port_ = 0;
  std::thread thread_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool released_ = false;
};

}  // namespace rc::test
