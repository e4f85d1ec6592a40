#include "http/HttpServer.h"

// Boost 1.74's awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <openssl/ssl.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <map>
#include <mutex>

#include "http/Metrics.h"
#include "http/RequestId.h"

// Sections: conversions between Beast's messages and the service's; the connection registry (for
// the stop and the limits); one connection's coroutine; accepting; the public calls.

namespace rc::cloud {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using BeastRequest = http::request<http::string_body>;
using BeastResponse = http::response<http::span_body<const char>>;

constexpr const char* kBusy = "The service is busy; please try again in a moment.";

auto redirect(beast::error_code& error) { return asio::redirect_error(asio::use_awaitable, error); }

// One Content-Length at most (Beast takes repeats of the same value), and no Transfer-Encoding but
// "chunked" alone (Beast refuses it beside a Content-Length): a balancer in front that reads the
// framing differently could otherwise smuggle a second request inside the first one's body.
bool framedStrictly(const BeastRequest& request) {
  const auto lengths = request.equal_range(http::field::content_length);
  if (std::distance(lengths.first, lengths.second) > 1) return false;
  const auto encodings = request.equal_range(http::field::transfer_encoding);
  const auto count = std::distance(encodings.first, encodings.second);
  if (count == 0) return true;
  return count == 1 && beast::iequals(encodings.first->value(), "chunked");
}

// The request as the router sees it; false when its target cannot be read.
bool convert(BeastRequest& from, const tcp::endpoint& peer, bool trustForwardedFor, HttpRequest& to) {
  to.method = std::string(from.method_string());
  const std::string_view target(from.target().data(), from.target().size());
  const std::size_t question = target.find('?');
  const std::optional<std::string> path = percentDecode(target.substr(0, question), false);
  if (!path || !path->starts_with('/')) return false;
  to.path = *path;
  if (question != std::string_view::npos) to.queryString = std::string(target.substr(question + 1));
  for (const auto& field : from) {
    to.headerLines.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  to.body = std::move(from.body());
  to.remoteAddress = peer.address().to_string();
  to.remotePort = peer.port();
  const std::string forwarded = trustForwardedFor ? lastForwardedFor(to) : std::string();
  to.clientAddress = forwarded.empty() ? to.remoteAddress : forwarded;
  return true;
}

// The answer in Beast's form; the body stays in `from`, which must outlive the write.
BeastResponse toBeast(const HttpResponse& from, bool head, bool keepAlive) {
  BeastResponse to;
  to.version(11);
  to.result(static_cast<unsigned>(from.status));
  for (const auto& [name, value] : from.headerLines) to.insert(name, value);
  const std::string& payload = from.payload();
  if (!head) to.body() = boost::beast::span<const char>(payload.data(), payload.size());
  to.set(http::field::content_length, std::to_string(payload.size()));
  to.keep_alive(keepAlive);
  return to;
}

// What a broken request is answered: a head past its limit is 431, a body past its limit 413,
// anything else that cannot be read 400.
HttpResponse refusalFor(const beast::error_code& error) {
  HttpResponse response;
  if (error == http::error::header_limit) {
    response.setMessage(431, "The request's header lines are too large.");
  } else if (error == http::error::body_limit) {
    response.setMessage(413, "The body is too large.");
  } else {
    response.setMessage(400, "The request could not be read.");
  }
  return response;
}

// A connection cut by the client or by one of its deadlines: nothing to answer, nobody to tell.
bool isGone(const beast::error_code& error) {
  return error == http::error::end_of_stream || error == beast::error::timeout || error == asio::error::eof ||
         error == asio::error::connection_reset || error == asio::error::operation_aborted ||
         error == asio::error::broken_pipe || error == asio::ssl::error::stream_truncated;
}

}  // namespace

// ---- the connection registry ------------------------------------------------------------------

struct HttpServer::State {
  State(const HttpLimits& limits, const Router& router) : limits(limits), router(router), pool(limits.workers) {}

  const HttpLimits& limits;
  const Router& router;
  Metrics* metrics = nullptr;
  const RequestLogger* logger = nullptr;
  asio::io_context io;
  tcp::acceptor acceptor{io};
  asio::thread_pool pool;
  std::atomic<std::size_t> pending{0};  // requests in the pool, running or waiting
  std::atomic<bool> stopping{false};

  std::mutex tlsMutex;
  std::shared_ptr<asio::ssl::context> tls;

  // Open connections by peer address, and a way to close each one that waits idle.
  std::mutex mutex;
  std::map<std::string, std::size_t> perAddress;
  std::size_t open = 0;
  std::map<std::uint64_t, std::function<void()>> closeIfIdle;
  std::uint64_t nextConnection = 0;

  /// Counts a new connection from `address`; false when a limit turns it away.
  bool admit(const std::string& address);
  void release(const std::string& address, std::uint64_t id);

  asio::awaitable<void> accept();
  template <class Stream>
  asio::awaitable<void> serve(std::shared_ptr<Stream> stream, tcp::endpoint peer, std::uint64_t id,
                              std::shared_ptr<asio::ssl::context> tls);
  /// Runs the request's handler where its route says; `response` is filled when it returns.
  asio::awaitable<void> answer(HttpRequest& request, HttpResponse& response, std::string_view& route);
  void log(const HttpRequest& request, const HttpResponse& response, std::string_view route, Clock::time_point began);
};

bool HttpServer::State::admit(const std::string& address) {
  std::lock_guard lock(mutex);
  if (open >= limits.maxConnections) {
    if (metrics) metrics->countRefusal("connections_total");
    return false;
  }
  std::size_t& fromAddress = perAddress[address];
  if (limits.maxConnectionsPerAddress != 0 && fromAddress >= limits.maxConnectionsPerAddress) {
    if (metrics) metrics->countRefusal("connections_per_address");
    if (fromAddress == 0) perAddress.erase(address);
    return false;
  }
  ++fromAddress;
  ++open;
  if (metrics) metrics->connectionOpened();
  return true;
}

void HttpServer::State::release(const std::string& address, std::uint64_t id) {
  std::lock_guard lock(mutex);
  closeIfIdle.erase(id);
  if (--perAddress[address] == 0) perAddress.erase(address);
  --open;
  if (metrics) metrics->connectionClosed();
}

void HttpServer::State::log(const HttpRequest& request, const HttpResponse& response, std::string_view route,
                            Clock::time_point began) {
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  if (metrics) metrics->countRequest(route, response.status, seconds);
  if (logger && *logger) (*logger)(request, response, seconds * 1000);
}

// ---- one connection -----------------------------------------------------------------------------

asio::awaitable<void> HttpServer::State::answer(HttpRequest& request, HttpResponse& response, std::string_view& route) {
  const Router::Target target = router.resolve(request);
  route = target.pattern;
  if (!target.handler || target.runs == Runs::OnIoThread) {
    router.invoke(target, request, response);
    co_return;
  }
  if (pending.fetch_add(1) >= limits.maxPending) {
    pending.fetch_sub(1);
    if (metrics) metrics->countRefusal("handler_queue");
    response.setHeader("Retry-After", "1");
    response.setMessage(503, kBusy);
    co_return;
  }
  // The handler runs on the pool; the coroutine resumes on its connection's strand once it is done.
  co_await asio::async_initiate<const asio::use_awaitable_t<>&, void()>(
      [&](auto resume) {
        asio::post(pool, [&, resume = std::move(resume), work = asio::make_work_guard(io)]() mutable {
          router.invoke(target, request, response);
          pending.fetch_sub(1);
          const auto executor = asio::get_associated_executor(resume);
          asio::post(executor, std::move(resume));
        });
      },
      asio::use_awaitable);
}

template <class Stream>
asio::awaitable<void> HttpServer::State::serve(std::shared_ptr<Stream> stream, tcp::endpoint peer, std::uint64_t id,
                                               std::shared_ptr<asio::ssl::context>) {
  auto& socket = beast::get_lowest_layer(*stream);
  beast::error_code error;
  constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;
  if constexpr (kTls) {
    socket.expires_after(limits.headDeadline);
    co_await stream->async_handshake(asio::ssl::stream_base::server, redirect(error));
    if (error) co_return;
  }
  // While the connection waits for its next request it holds this one buffer, of at most the
  // size of one read, and no parser.
  beast::flat_buffer buffer(limits.maxHeaderBytes + limits.maxBodyBytes + 4096);
  // Read and written on the connection's strand only.
  const auto idle = std::make_shared<bool>(false);
  {
    std::lock_guard lock(mutex);
    closeIfIdle[id] = [stream, idle] {
      // Runs after the stop flag is set: an idle read is cancelled unless a request has already
      // arrived in the socket; a request in progress finishes, and its answer closes the connection.
      asio::post(beast::get_lowest_layer(*stream).get_executor(), [stream, idle] {
        auto& socket = beast::get_lowest_layer(*stream);
        beast::error_code error;
        if (*idle && socket.socket().available(error) == 0) socket.cancel();
      });
    };
  }
  for (std::size_t served = 0; served < limits.maxRequestsPerConnection; ++served) {
    if (buffer.size() == 0) {
      // Once stopping, a request that has already arrived is still answered; then it closes.
      if (stopping && socket.socket().available(error) == 0) break;
      *idle = true;
      socket.expires_after(limits.idleTimeout);
      const std::size_t read = co_await stream->async_read_some(buffer.prepare(1024), redirect(error));
      *idle = false;
      if (error) break;
      buffer.commit(read);
    }
    const Clock::time_point began = Clock::now();
    http::request_parser<http::string_body> parser;
    parser.header_limit(static_cast<std::uint32_t>(limits.maxHeaderBytes));
    parser.body_limit(limits.maxBodyBytes);
    socket.expires_after(limits.headDeadline);
    co_await http::async_read_header(*stream, buffer, parser, redirect(error));
    if (!error && !framedStrictly(parser.get())) error = http::error::bad_content_length;
    if (!error && !parser.is_done()) {
      if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
        http::response<http::empty_body> goOn{http::status::continue_, 11};
        co_await http::async_write(*stream, goOn, redirect(error));
      }
      socket.expires_after(limits.bodyDeadline);
      if (!error) co_await http::async_read(*stream, buffer, parser, redirect(error));
    }
    if (error && isGone(error)) break;

    HttpRequest request;
    request.id = nextRequestId();
    HttpResponse response;
    std::string_view route = "unmatched";
    bool keep = !error && parser.get().keep_alive();
    const bool head = !error && parser.get().method() == http::verb::head;
    if (error) {
      response = refusalFor(error);
      request.remoteAddress = peer.address().to_string();
      request.clientAddress = request.remoteAddress;
    } else if (!convert(parser.get(), peer, limits.trustForwardedFor, request)) {
      response.setMessage(400, "The request's address could not be read.");
      keep = false;
    } else {
      co_await answer(request, response, route);
    }
    response.setHeader("X-Request-Id", request.id);
    keep = keep && !stopping && served + 1 < limits.maxRequestsPerConnection;
    BeastResponse out = toBeast(response, head, keep);
    socket.expires_after(limits.writeDeadline);
    co_await http::async_write(*stream, out, redirect(error));
    log(request, response, route, began);
    if (error || !keep) break;
    // An emptied buffer gives its memory back while the connection waits.
    if (buffer.size() == 0) buffer.shrink_to_fit();
  }
  if constexpr (kTls) {
    socket.expires_after(std::chrono::seconds(1));
    co_await stream->async_shutdown(redirect(error));
  } else {
    socket.socket().shutdown(tcp::socket::shutdown_send, error);
  }
}

// ---- accepting ------------------------------------------------------------------------------------

asio::awaitable<void> HttpServer::State::accept() {
  while (!stopping) {
    tcp::socket socket(asio::make_strand(io));
    beast::error_code error;
    co_await acceptor.async_accept(socket, redirect(error));
    if (stopping || error == asio::error::operation_aborted) break;
    if (error) {
      // Out of descriptors or memory for a moment: let the open connections finish some work.
      asio::steady_timer pause(io, std::chrono::milliseconds(50));
      co_await pause.async_wait(redirect(error));
      continue;
    }
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (error) continue;
    const std::string address = peer.address().to_string();
    if (!admit(address)) continue;  // the socket closes as it goes out of scope
    socket.set_option(tcp::no_delay(true), error);
    std::uint64_t id = 0;
    {
      std::lock_guard lock(mutex);
      id = nextConnection++;
    }
    std::shared_ptr<asio::ssl::context> context;
    {
      std::lock_guard lock(tlsMutex);
      context = tls;
    }
    const auto executor = socket.get_executor();
    const auto done = [this, address, id](std::exception_ptr) { release(address, id); };
    if (context) {
      auto stream = std::make_shared<beast::ssl_stream<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), *context);
      asio::co_spawn(executor, serve(std::move(stream), peer, id, context), done);
    } else {
      auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
      asio::co_spawn(executor, serve(std::move(stream), peer, id, context), done);
    }
  }
}

// ---- the public calls -------------------------------------------------------------------------------

HttpServer::HttpServer(HttpLimits limits, const Router& router)
    : limits_(limits), state_(std::make_unique<State>(limits_, router)) {
  state_->logger = &logger_;
}

HttpServer::~HttpServer() {
  requestStop();
  state_->pool.join();
}

bool HttpServer::replaceTls(const TlsFiles& files, std::string& error) {
  auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
  beast::error_code failure;
  SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
  context->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                       asio::ssl::context::no_sslv3);
  context->use_certificate_chain_file(files.certFile, failure);
  if (!failure) context->use_private_key_file(files.keyFile, asio::ssl::context::pem, failure);
  if (!failure && SSL_CTX_check_private_key(context->native_handle()) != 1) {
    failure = asio::error::invalid_argument;
  }
  if (failure) {
    error = failure.message();
    return false;
  }
  std::lock_guard lock(state_->tlsMutex);
  state_->tls = std::move(context);
  return true;
}

int HttpServer::bindTo(const std::string& host, int port) {
  beast::error_code error;
  const asio::ip::address address = asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host, error);
  if (error) return -1;
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  tcp::acceptor& acceptor = state_->acceptor;
  acceptor.open(endpoint.protocol(), error);
  if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(SOMAXCONN, error);
  if (error) {
    acceptor.close(error);
    return -1;
  }
  return acceptor.local_endpoint().port();
}

void HttpServer::run() {
  state_->metrics = metrics_;
  if (metrics_) {
    metrics_->addGauge("rail_cloud_handler_pending", "Requests on the handler pool, running or waiting.",
                       [this] { return static_cast<double>(state_->pending.load()); });
  }
  asio::co_spawn(state_->io, state_->accept(), asio::detached);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < std::max<std::size_t>(1, limits_.ioThreads); ++i) {
    threads.emplace_back([this] { state_->io.run(); });
  }
  for (std::thread& thread : threads) thread.join();
}

void HttpServer::requestStop() {
  if (state_->stopping.exchange(true)) return;
  asio::post(state_->io, [state = state_.get()] {
    beast::error_code ignored;
    state->acceptor.close(ignored);
    std::lock_guard lock(state->mutex);
    for (const auto& [id, close] : state->closeIfIdle) close();
  });
}

}  // namespace rc::cloud
