#include "http/CloudHttpServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "http/ConnectionStream.h"

namespace rc::cloud {
namespace {

thread_local std::chrono::steady_clock::time_point requestStart;
// The status of the last answer of this worker thread.
thread_local int lastStatus = 0;

// After these the rest of the connection's bytes cannot be trusted to start a request (a header
// line too long or malformed, a body left unread), so the connection is closed.
bool breaksFraming(int status) { return status == 400 || status == 413 || status == 414 || status == 431; }

// The library runs the task it is given on the accepting thread at once: the task only parks the
// new connection, which takes microseconds, and the workers do the rest.
class ImmediateQueue final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

}  // namespace

struct CloudHttpServer::Connection {
  Connection(int socket, SSL* tls, int timeoutMs) : stream(socket, tls, timeoutMs) {}

  ConnectionStream stream;
  std::list<Connection*>::iterator idleEntry;
  std::chrono::steady_clock::time_point parkedAt;
  std::size_t served = 0;
  bool watched = false;  // in the epoll set (disarmed while a worker has it)
};

CloudHttpServer::CloudHttpServer(HttpLimits limits, SSL_CTX* tls) : limits_(limits), tls_(tls) {
  new_task_queue = [] { return new ImmediateQueue; };
  set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    lastStatus = response.status;
    if (logger_) logger_(request, response);
  });
  epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
  wakeup_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.ptr = nullptr;  // the wake-up descriptor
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

void CloudHttpServer::logRequestsWith(httplib::Logger logger) { logger_ = std::move(logger); }

double CloudHttpServer::requestMillis() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart).count();
}

void CloudHttpServer::run() {
  for (std::size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { serve(); });
  watcher_ = std::thread([this] { watchIdle(); });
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
  std::lock_guard lock(mutex_);
  if (stopping_) {
    // Closed below, outside the lock.
  } else if (connection->stream.hasBuffered()) {
    // A pipelined request is already here: no need to wait for the socket.
    ready_.push_back(connection);
    readyAdded_.notify_one();
    return;
  } else {
    connection->parkedAt = std::chrono::steady_clock::now();
    connection->idleEntry = idle_.insert(idle_.end(), connection);
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    event.data.ptr = connection;
    const int op = connection->watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
    if (::epoll_ctl(epoll_, op, connection->stream.socket(), &event) == 0) {
      connection->watched = true;
      if (idle_.size() > limits_.maxConnections) closeIdle(std::chrono::steady_clock::time_point::max());
      return;
    }
    idle_.erase(connection->idleEntry);
  }
  --open_;
  allClosed_.notify_all();
  delete connection;
}

void CloudHttpServer::closeIdle(std::chrono::steady_clock::time_point now) {
  // Called with the lock held: the oldest connections first, while they are past the time-out or
  // while there are more than the limit allows.
  while (!idle_.empty()) {
    Connection* oldest = idle_.front();
    const bool expired = now != std::chrono::steady_clock::time_point::max() && oldest->parkedAt + limits_.idleTimeout <= now;
    if (!expired && idle_.size() <= limits_.maxConnections && !stopping_) break;
    idle_.pop_front();
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, oldest->stream.socket(), nullptr);
    delete oldest;
    --open_;
  }
  allClosed_.notify_all();
}

void CloudHttpServer::watchIdle() {
  std::vector<epoll_event> events(256);
  while (!stopping_) {
    const int count = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 1000);
    std::lock_guard lock(mutex_);
    for (int i = 0; i < count; ++i) {
      auto* connection = static_cast<Connection*>(events[static_cast<std::size_t>(i)].data.ptr);
      if (!connection) continue;  // the wake-up of requestStop()
      idle_.erase(connection->idleEntry);
      if ((events[static_cast<std::size_t>(i)].events & (EPOLLHUP | EPOLLERR)) != 0) {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection->stream.socket(), nullptr);
        delete connection;
        --open_;
        continue;
      }
      ready_.push_back(connection);
    }
    if (count > 0) readyAdded_.notify_all();
    closeIdle(std::chrono::steady_clock::now());
  }
  std::lock_guard lock(mutex_);
  closeIdle(std::chrono::steady_clock::time_point::max());
}

void CloudHttpServer::serve() {
  while (true) {
    Connection* connection = nullptr;
    {
      std::unique_lock lock(mutex_);
      readyAdded_.wait(lock, [&] { return !ready_.empty() || (stopping_ && !is_running()); });
      if (ready_.empty()) return;
      connection = ready_.front();
      ready_.pop_front();
    }
    serveOne(*connection);
  }
}

void CloudHttpServer::serveOne(Connection& connection) {
  requestStart = std::chrono::steady_clock::now();
  bool keep = connection.stream.handshake();
  if (keep) {
    ++connection.served;
    const bool last = stopping_ || connection.served >= limits_.maxRequestsPerConnection;
    bool closed = false;
    lastStatus = 0;
    keep = process_request(connection.stream, last, closed, nullptr) && !closed && !last && !breaksFraming(lastStatus);
  }
  if (keep) return park(&connection);
  delete &connection;
  std::lock_guard lock(mutex_);
  --open_;
  allClosed_.notify_all();
}

void CloudHttpServer::drain() {
  requestStop();
  if (watcher_.joinable()) watcher_.join();
  readyAdded_.notify_all();
  {
    // Requests already read to the worker queue are still answered (with "Connection: close").
    std::unique_lock lock(mutex_);
    allClosed_.wait(lock, [&] { return open_ == 0; });
  }
  readyAdded_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

}  // namespace rc::cloud
