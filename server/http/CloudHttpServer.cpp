#include "http/CloudHttpServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "http/ConnectionStream.h"
#include "http/RequestId.h"

namespace rc::cloud {
namespace {

thread_local std::chrono::steady_clock::time_point requestStart;
// The status of the last answer of this worker thread.
thread_local int lastStatus = 0;

// After these the rest of the connection's bytes cannot be trusted to start a request (a header
// line too long or malformed, a body left unread), so the connection is closed.
bool breaksFraming(int status) { return status == 400 || status == 413 || status == 414 || status == 431; }

// Answers go uncompressed: they are small, and the library would compress each with Brotli at its
// highest quality, which costs far more CPU than the request itself (and would let any client make
// every answer that expensive).
void uncompressed(httplib::Request& request) { request.headers.erase("Accept-Encoding"); }

// The library runs the task it is given on the accepting thread at once: the task only parks the
// new connection, which takes microseconds, and the workers do the rest.
class ImmediateQueue final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

// The library's request as the router's, without the body when only logging it.
HttpRequest fromLibrary(const httplib::Request& request, bool withBody, bool trustForwardedFor) {
  HttpRequest converted;
  converted.method = request.method;
  converted.path = request.path;
  const std::size_t question = request.target.find('?');
  if (question != std::string::npos) converted.queryString = request.target.substr(question + 1);
  for (const auto& [name, value] : request.headers) {
    // The library adds these itself; they were not sent.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
    converted.headerLines.emplace_back(name, value);
  }
  if (withBody) converted.body = request.body;
  converted.remoteAddress = request.remote_addr;
  converted.remotePort = request.remote_port;
  const std::string forwarded = trustForwardedFor ? lastForwardedFor(converted) : std::string();
  converted.clientAddress = forwarded.empty() ? converted.remoteAddress : forwarded;
  return converted;
}

HttpResponse fromLibrary(const httplib::Response& response) {
  HttpResponse converted;
  converted.status = response.status;
  for (const auto& [name, value] : response.headers) converted.headerLines.emplace_back(name, value);
  return converted;
}

void toLibrary(const HttpResponse& response, httplib::Response& out) {
  out.status = response.status;
  for (const auto& [name, value] : response.headerLines) {
    if (!sameHeaderName(name, "Content-Type")) out.headers.emplace(name, value);
  }
  out.set_content(response.payload(), std::string(response.header("Content-Type")));
}

// Errors of the layer itself (a body over the limit, a malformed request): a JSON message as well.
std::string_view layerMessage(int status) {
  switch (status) {
    case 404: return "There is no such call.";
    case 413: return "The body is too large.";
    case 414: return "The address is too long.";
    default: return "The request could not be read.";
  }
}

}  // namespace

struct CloudHttpServer::Connection {
  Connection(int socket, SSL* tls, int timeoutMs) : stream(socket, tls, timeoutMs) {}

  ConnectionStream stream;
  std::chrono::steady_clock::time_point parkedAt;
  std::size_t served = 0;
  bool watched = false;  // in the epoll set (disarmed while a worker has it)
};

CloudHttpServer::CloudHttpServer(HttpLimits limits, SSL_CTX* tls) : limits_(limits), tls_(tls) {
  new_task_queue = [] { return new ImmediateQueue; };
  // Only for the Keep-Alive header the library writes: the limits themselves are kept here.
  set_keep_alive_max_count(limits_.maxRequestsPerConnection);
  set_keep_alive_timeout(limits_.idleTimeout.count());
  set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    lastStatus = response.status;
    if (!logger_) return;
    HttpRequest logged = fromLibrary(request, false, trustForwardedFor_);
    const HttpResponse answer = fromLibrary(response);
    logged.id = answer.header("X-Request-Id");
    logger_(logged, answer, requestMillis());
  });
  set_error_handler(HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return HandlerResponse::Unhandled;
    HttpResponse refusal;
    refusal.setMessage(response.status, layerMessage(response.status));
    refusal.setHeader("X-Request-Id", nextRequestId());
    toLibrary(refusal, response);
    return HandlerResponse::Handled;
  }));
  epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
  wakeup_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = 0;  // the wake-up descriptor
  ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wakeup_, &event);
}

CloudHttpServer::~CloudHttpServer() {
  requestStop();
  drain();
  ::close(wakeup_);
  ::close(epoll_);
}

int CloudHttpServer::bindTo(const std::string& host, int port) {
  if (!bind_to_port(host, port)) return -1;
  // The library listens with a backlog of 5; a burst of new clients needs far more.
  ::listen(svr_sock_, SOMAXCONN);
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(svr_sock_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
  return ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                             : reinterpret_cast<sockaddr_in&>(address).sin_port);
}

void CloudHttpServer::requestStop() {
  stopping_ = true;
  // Shutting the listening socket down fails the accept the library waits in (or is about to
  // enter), which ends its loop.
  const socket_t listening = svr_sock_.load();
  if (listening != INVALID_SOCKET) ::shutdown(listening, SHUT_RDWR);
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeup_, &one, sizeof one);
}

void CloudHttpServer::logRequestsWith(RequestLogger logger) { logger_ = std::move(logger); }

void CloudHttpServer::route(const Router& router, bool trustForwardedFor) {
  trustForwardedFor_ = trustForwardedFor;
  const auto handler = [this, &router](const httplib::Request& request, httplib::Response& out) {
    HttpRequest converted = fromLibrary(request, true, trustForwardedFor_);
    converted.id = nextRequestId();
    HttpResponse response;
    router.dispatch(converted, response);
    response.setHeader("X-Request-Id", converted.id);
    toLibrary(response, out);
  };
  // Every method goes to the router, which knows the paths and answers 404 and 405 itself.
  const std::string any = ".*";
  Get(any, handler);
  Post(any, handler);
  Put(any, handler);
  Delete(any, handler);
  Patch(any, handler);
  Options(any, handler);
}

double CloudHttpServer::requestMillis() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart).count();
}

void CloudHttpServer::run() {
  for (std::size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { serve(); });
  sweeper_ = std::thread([this] { sweepIdle(); });
  listen_after_bind();
  // The library closed the listening socket but keeps its number, which may soon name another file.
  svr_sock_ = INVALID_SOCKET;
  drain();
}

bool CloudHttpServer::process_and_close_socket(socket_t sock) {
  ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
  const int on = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  SSL* tls = nullptr;
  if (tls_) {
    tls = SSL_new(tls_);
    if (!tls || SSL_set_fd(tls, sock) != 1) {
      SSL_free(tls);
      ::close(sock);
      return false;
    }
  }
  auto* connection = new Connection(sock, tls, static_cast<int>(limits_.ioTimeout.count()));
  {
    std::lock_guard lock(mutex_);
    ++open_;
  }
  park(connection);
  return true;
}

void CloudHttpServer::park(Connection* connection) {
  connection->stream.releaseBuffer();
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      connection->parkedAt = std::chrono::steady_clock::now();
      const std::uint64_t ticket = nextTicket_++;
      epoll_event event{};
      event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
      event.data.u64 = ticket;
      const int op = connection->watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
      if (::epoll_ctl(epoll_, op, connection->stream.socket(), &event) == 0) {
        connection->watched = true;
        idle_.emplace(ticket, connection);
        if (idle_.size() > limits_.maxConnections) closeIdle(connection->parkedAt);
        return;
      }
    }
  }
  // The stop came before this connection was parked (its last answer may have been on the way
  // out when it did): a request that has already arrived on it is still answered, as on every
  // parked connection, and that answer closes it.
  if (stopping_ && hasArrived(*connection)) return serveOne(*connection);
  std::lock_guard lock(mutex_);
  --open_;
  allClosed_.notify_all();
  delete connection;
}

bool CloudHttpServer::hasArrived(const Connection& connection) {
  pollfd ready{.fd = connection.stream.socket(), .events = POLLIN, .revents = 0};
  return ::poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0;
}

void CloudHttpServer::closeIdle(std::chrono::steady_clock::time_point now) {
  // Called with the lock held: the oldest connections first, while they are past the time-out or
  // while there are more than the limit allows; all of them for the time point max (the end).
  while (!idle_.empty()) {
    Connection* oldest = idle_.begin()->second;
    const bool expired = oldest->parkedAt + limits_.idleTimeout <= now;
    if (!expired && idle_.size() <= limits_.maxConnections) break;
    idle_.erase(idle_.begin());
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, oldest->stream.socket(), nullptr);
    delete oldest;
    --open_;
  }
  allClosed_.notify_all();
}

void CloudHttpServer::sweepIdle() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    stopped_.wait_for(lock, std::chrono::seconds(1));
    // Once stopping, the workers first answer what has arrived; drain() closes the rest.
    if (!stopping_) closeIdle(std::chrono::steady_clock::now());
  }
}

bool CloudHttpServer::take(const epoll_event& event) {
  if (event.data.u64 == 0) return false;
  Connection* connection = nullptr;
  {
    std::lock_guard lock(mutex_);
    const auto parked = idle_.find(event.data.u64);
    if (parked == idle_.end()) return true;  // closed by the sweeper meanwhile
    connection = parked->second;
    idle_.erase(parked);
    if ((event.events & (EPOLLHUP | EPOLLERR)) != 0) {
      delete connection;
      --open_;
      allClosed_.notify_all();
      return true;
    }
  }
  serveOne(*connection);
  return true;
}

void CloudHttpServer::serve() {
  epoll_event event{};
  while (!stopping_) {
    if (::epoll_wait(epoll_, &event, 1, 1000) == 1) take(event);
  }
  // Requests that had arrived when the stop came are still answered (with "Connection: close").
  std::array<epoll_event, 16> events{};
  while (true) {
    const int count = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 0);
    bool tookAny = false;
    for (int i = 0; i < count; ++i) tookAny = take(events[static_cast<std::size_t>(i)]) || tookAny;
    if (!tookAny) return;
  }
}

void CloudHttpServer::serveOne(Connection& connection) {
  requestStart = std::chrono::steady_clock::now();
  connection.stream.setDeadline(requestStart + limits_.requestDeadline);
  bool keep = connection.stream.handshake();
  // A pipelined request already read into the buffer is served at once, without a round through epoll.
  while (keep) {
    ++connection.served;
    const bool last = stopping_ || connection.served >= limits_.maxRequestsPerConnection;
    bool closed = false;
    lastStatus = 0;
    keep = process_request(connection.stream, last, closed, uncompressed) && !closed && !last && !breaksFraming(lastStatus);
    if (!keep || !connection.stream.hasBuffered()) break;
    requestStart = std::chrono::steady_clock::now();
    connection.stream.setDeadline(requestStart + limits_.requestDeadline);
  }
  if (keep) return park(&connection);
  delete &connection;
  std::lock_guard lock(mutex_);
  --open_;
  allClosed_.notify_all();
}

void CloudHttpServer::drain() {
  requestStop();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  stopped_.notify_all();
  if (sweeper_.joinable()) sweeper_.join();
  std::unique_lock lock(mutex_);
  closeIdle(std::chrono::steady_clock::time_point::max());
  allClosed_.wait(lock, [&] { return open_ == 0; });
}

}  // namespace rc::cloud
