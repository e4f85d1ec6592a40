#pragma once
// One client connection as the HTTP library reads and writes it: a non-blocking socket (with TLS
// on top when the service has a certificate) and a read buffer. The buffer is only held while a
// request is being read, so that thousands of idle connections cost a socket each and little else.

#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <memory>
#include <string>

namespace rc::cloud {

class ConnectionStream final : public httplib::Stream {
 public:
  /// Takes the socket (and the TLS session, when given); closes both when destroyed.
  ConnectionStream(int socket, SSL* tls, int timeoutMs);
  ~ConnectionStream() override;
  ConnectionStream(const ConnectionStream&) = delete;
  ConnectionStream& operator=(const ConnectionStream&) = delete;

  /// Reads and writes fail once `deadline` passes, however the client trickles its bytes, so that a
  /// slow client holds a worker for a bounded time.
  void setDeadline(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline; }

  /// Finishes the TLS handshake if there is one still to do; false when it failed.
  bool handshake();

  /// Bytes already read from the socket (or decrypted) that no request has taken yet.
  bool hasBuffered() const;

  /// Drops an empty read buffer while the connection waits for its next request.
  void releaseBuffer();

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

 private:
  /// Waits up to the time-out for the socket to be readable (`forWrite` false) or writable.
  bool wait(bool forWrite) const;
  ssize_t readSocket(char* ptr, size_t size);

  int socket_;
  SSL* tls_;
  bool handshakeDone_ = false;
  int timeoutMs_;
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  std::unique_ptr<char[]> buffer_;
  size_t bufferStart_ = 0;
  size_t bufferEnd_ = 0;
};

}  // namespace rc::cloud
