/*
 * Turns a non-blocking socket, plain or under TLS, into the blocking-style stream the HTTP library
 * expects. Each operation tries the socket first and calls wait() only when it would block, so the
 * per-wait time-out and the request's deadline are both enforced in that one place. Reads pass
 * through a small buffer described by bufferStart_ and bufferEnd_; writes go straight out. With
 * TLS, handshake() has to succeed before the first read or write, and a read may have to wait for
 * writability or a write for readability.
 */
#include "http/ConnectionStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rc::cloud {
namespace {

constexpr size_t kBufferSize = 4096;

void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(int socket, SSL* tls, int timeoutMs)
    : socket_(socket), tls_(tls), timeoutMs_(timeoutMs) {}

ConnectionStream::~ConnectionStream() {
  // SSL_shutdown() is only valid on a finished handshake. It is called once, without waiting for
  // the peer's reply, and the session is freed before its socket is closed.
  if (tls_) {
    if (handshakeDone_) SSL_shutdown(tls_);
    SSL_free(tls_);
  }
  ::shutdown(socket_, SHUT_RDWR);
  ::close(socket_);
}

bool ConnectionStream::wait(bool forWrite) const {
  pollfd polled{socket_, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
  while (true) {
    // Recomputed on each round, so interrupted polls cannot stretch the deadline. With a time-out
    // of 5000 ms and 1200 ms left, poll() waits at most 1200 ms; less than a whole millisecond
    // left rounds down to 0 and counts as expired.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const int ready = ::poll(&polled, 1, static_cast<int>(std::min<long long>(timeoutMs_, left.count())));
    // An error or hang-up also counts as ready: the next socket call then reports it.
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool ConnectionStream::handshake() {
  // A kept-alive connection comes through here again for later requests and must not repeat the
  // handshake.
  if (!tls_ || handshakeDone_) return true;
  while (true) {
    const int result = SSL_accept(tls_);
    if (result == 1) return handshakeDone_ = true;
    const int error = SSL_get_error(tls_, result);
    if (error == SSL_ERROR_WANT_READ) {
      if (!wait(false)) return false;
    } else if (error == SSL_ERROR_WANT_WRITE) {
      if (!wait(true)) return false;
    } else {
      return false;
    }
  }
}

// Bytes OpenSSL has already decrypted are invisible to poll(), so without SSL_pending() a
// connection could sit waiting for data it already holds.
bool ConnectionStream::hasBuffered() const { return bufferStart_ < bufferEnd_ || (tls_ && SSL_pending(tls_) > 0); }

void ConnectionStream::releaseBuffer() {
  // Unread bytes belong to a pipelined request and must survive, so only a used-up buffer is
  // freed.
  if (bufferStart_ >= bufferEnd_) {
    buffer_.reset();
    bufferStart_ = bufferEnd_ = 0;
  }
}

bool ConnectionStream::is_readable() const { return hasBuffered() || wait(false); }

bool ConnectionStream::is_writable() const { return wait(true); }

ssize_t ConnectionStream::readSocket(char* ptr, size_t size) {
  while (true) {
    if (tls_) {
      // SSL_read() takes its length as an int, hence the cap at 1 << 30.
      const int result = SSL_read(tls_, ptr, static_cast<int>(std::min<size_t>(size, 1 << 30)));
      if (result > 0) return result;
      const int error = SSL_get_error(tls_, result);
      // The peer closed its TLS side in an orderly way: report end of stream as recv() does, with
      // 0 rather than -1.
      if (error == SSL_ERROR_ZERO_RETURN) return 0;
      if (error == SSL_ERROR_WANT_READ) {
        if (!wait(false)) return -1;
        continue;
      }
      if (error == SSL_ERROR_WANT_WRITE) {
        if (!wait(true)) return -1;
        continue;
      }
      return -1;
    }
    const ssize_t result = ::recv(socket_, ptr, size, 0);
    if (result >= 0) return result;
    if (errno == EINTR) continue;
    if ((errno != EAGAIN && errno != EWOULDBLOCK) || !wait(false)) return -1;
  }
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  // The HTTP library reads request lines a byte at a time: serve those from the buffer.
  if (bufferStart_ < bufferEnd_) {
    const size_t taken = std::min(size, bufferEnd_ - bufferStart_);
    std::memcpy(ptr, buffer_.get() + bufferStart_, taken);
    bufferStart_ += taken;
    return static_cast<ssize_t>(taken);
  }
  // A large read into an empty buffer goes directly to the caller's memory and saves a copy.
  if (size >= kBufferSize) return readSocket(ptr, size);
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  const ssize_t got = readSocket(buffer_.get(), kBufferSize);
  if (got <= 0) return got;
  const size_t taken = std::min(size, static_cast<size_t>(got));
  std::memcpy(ptr, buffer_.get(), taken);
  // If 1 byte was asked for and 300 arrived, the caller gets byte 0 and the range 1 to 300 stays
  // for later calls.
  bufferStart_ = taken;
  bufferEnd_ = static_cast<size_t>(got);
  return static_cast<ssize_t>(taken);
}

// Returns the full size or -1, never a partial count; after -1 some of the bytes may already have
// gone out.
ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  size_t sent = 0;
  while (sent < size) {
    if (tls_) {
      const int result = SSL_write(tls_, ptr + sent, static_cast<int>(std::min<size_t>(size - sent, 1 << 30)));
      if (result > 0) {
        sent += static_cast<size_t>(result);
        continue;
      }
      const int error = SSL_get_error(tls_, result);
      if (!((error == SSL_ERROR_WANT_WRITE && wait(true)) || (error == SSL_ERROR_WANT_READ && wait(false)))) return -1;
      continue;
    }
    // MSG_NOSIGNAL makes a connection closed by the peer an EPIPE error instead of a SIGPIPE that
    // would end the process.
    const ssize_t result = ::send(socket_, ptr + sent, size - sent, MSG_NOSIGNAL);
    if (result >= 0) {
      sent += static_cast<size_t>(result);
    } else if (errno != EINTR && ((errno != EAGAIN && errno != EWOULDBLOCK) || !wait(true))) {
      return -1;
    }
  }
  return static_cast<ssize_t>(sent);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  // When the lookup fails, ip and port keep the values the caller gave them.
  if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
}

}  // namespace rc::cloud
