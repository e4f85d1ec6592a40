#pragma once
// HttpClient: the game's HTTP calls, made off the frame and answered on the main thread.
//
//   auto* http = world.system<HttpClient>();
//   http->send({.url = base + "/api/login", .headers = {{"Accept", "application/json"}}, .body = json},
//              [](const HttpReply& reply) { if (reply.ok()) { ... } else { ...reply.status, reply.error... } });
//   // a later frame: the World's onFrameBegin hands the reply to the callback
//
// On the desktop a worker drives libcurl's multi interface; in the browser build the page's fetch
// carries the calls (its own origin's, so no CORS). Several calls run at once and none blocks a
// frame. Every call has one time limit (the client's 3 s unless the request sets its own) that covers the name lookup (libcurl's
// threaded resolver, no signals), the connect, TLS and the whole reply. Certificates and host names
// are checked; redirects are not followed; only http and https are spoken. A reply body larger
// than the cap (256 KiB by default) ends the call as a failure. Request bodies are built by the
// caller on the main thread; the worker only moves bytes. Finished calls wait in one locked queue
// and are delivered in the order they finished, once a frame. Destroying the client cancels every
// call in flight and delivers nothing more.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/WorldSystem.h"

namespace rc {

class HttpTransport;

struct HttpRequest {
  /// "POST" (with `body` as JSON) or "GET".
  std::string method = "POST";
  std::string url;
  /// Header lines in order, without the content type (a POST body is sent as "application/json").
  std::vector<std::pair<std::string, std::string>> headers{};
  /// UTF-8 JSON text of a POST.
  std::string body{};
  /// This call's time limit in milliseconds, name lookup and connect included; 0 takes the
  /// client's (Def::timeoutMs).
  long timeoutMs = 0;
};

struct HttpReply {
  /// The HTTP status, or 0 when no reply came (no connection, time-out, refused request).
  int status = 0;
  /// The reply body (empty when none came).
  std::string body;
  /// Why the call failed without a usable reply ("" when a reply came).
  std::string error;

  /// A reply with a status below 400.
  bool ok() const { return error.empty() && status >= 200 && status < 400; }
};

class HttpClient : public WorldSystem {
 public:
  using Callback = std::function<void(const HttpReply&)>;

  struct Def {
    /// The limit of one call in milliseconds, name lookup and connect included; 3 s by default.
    long timeoutMs = 3000;
    /// The largest reply body accepted, in bytes; 256 KiB by default.
    std::size_t maxReplyBytes = 256 * 1024;
  };

  /// Ready for calls; no reference to `def` is kept. What carries them (on the desktop libcurl,
  /// loaded then, and a worker thread) starts with the first call.
  explicit HttpClient(const Def& def);
  HttpClient() : HttpClient(Def{}) {}
  /// Cancels the calls in flight; no callback runs after this.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Why `url` may not be called, or "" when it may: https:// to any host, http:// only to
  /// 127.0.0.1, ::1 or localhost; never user:password, another scheme, or a malformed address.
  static std::string refusal(std::string_view url);
  /// Why no web call can be made in this run (on the desktop: libcurl could not be loaded), or ""
  /// when calls can be made. Loads the HTTP library when it is not loaded yet.
  static std::string unavailable();

  /// Queues a call; returns at once. `done` runs on the main thread in a later frame (or, for a
  /// request that is refused before it is sent, also in a later frame), exactly once, unless the
  /// client is destroyed first. A header holding a control character refuses the request.
  void send(HttpRequest request, Callback done);
  /// Runs the callbacks of the calls that finished since the last delivery, in that order.
  void deliver();
  /// Calls sent and not yet delivered.
  std::size_t pending() const { return pending_; }

  void onFrameBegin(World&) override { deliver(); }

 private:
  struct Finished {
    std::size_t id;
    HttpReply reply;
  };

  HttpTransport& transport();

  Def def_;
  std::size_t nextId_ = 0;
  std::size_t pending_ = 0;
  std::vector<std::pair<std::size_t, Callback>> callbacks_;  // main thread only

  std::mutex lock_;
  std::deque<Finished> finished_;  // transport → main
  std::unique_ptr<HttpTransport> transport_;  // last: it reports into the above until it goes
};

}  // namespace rc
