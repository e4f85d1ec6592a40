#pragma once
// What carries the HttpClient's calls, one per build: libcurl's multi interface on a worker
// thread (desktop/), the browser's fetch (web/). The client checks each request before it starts
// it; the transport reports each call's reply exactly once, on any thread, until it is destroyed.
//
//   rc::HttpTransport transport(rc::HttpClient::Def{}, [](std::size_t id, rc::HttpReply reply) { ... });
//   transport.start(7, rc::HttpRequest{.url = "https://example.org/api/health"});   // returns at once
//
// Not a public header of rc_net.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/HttpClient.h"

namespace rc {

/// The parts of a web address the client's checks look at.
struct AddressParts {
  std::string scheme;
  std::string host;  ///< an IPv6 host in brackets
  bool credentials = false;  ///< a user name or password in it
};

/// Why this build's transport cannot make calls (its library could not be loaded), or "".
std::string transportUnavailable();

/// The parts of `address`, or nullopt when it is no valid absolute web address (or the
/// transport is unavailable).
std::optional<AddressParts> parseAddress(std::string_view address);

class HttpTransport {
 public:
  using Done = std::function<void(std::size_t id, HttpReply reply)>;

  /// Ready to start calls with `def`'s limits; `done` reports each call.
  HttpTransport(const HttpClient::Def& def, Done done);
  /// Cancels the calls in flight; `done` is not called after this returns.
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  /// Starts the call `id`; returns at once.
  void start(std::size_t id, HttpRequest request);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace rc
