#include "server/RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>

namespace rc::test {
namespace {

// Names are lower-cased, so look headers up as "content-type"; a repeated header keeps its last
// value. The body is everything after the blank line, as received.
HttpReply parse(const std::string& raw) {
  HttpReply reply;
  const auto headEnd = raw.find("\r\n\r\n");
  if (raw.compare(0, 5, "HTTP/") != 0 || headEnd == std::string::npos) return reply;
  // In "HTTP/1.1 200 OK" the first space is at 8, so the three characters from 9 give 200.
  reply.status = std::stoi(raw.substr(raw.find(' ') + 1, 3));
  std::size_t line = raw.find("\r\n") + 2;
  while (line < headEnd) {
    const std::size_t end = raw.find("\r\n", line);
    const std::string header = raw.substr(line, end - line);
    const std::size_t colon = header.find(':');
    if (colon != std::string::npos) {
      std::string name = header.substr(0, colon);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::string value = header.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      reply.headers[name] = value;
    }
    line = end + 2;
  }
  reply.body = raw.substr(headEnd + 4);
  return reply;
}

}  // namespace

// With exceptions off, a malformed body yields a discarded value instead of a throw.
nlohmann::json HttpReply::json() const { return nlohmann::json::parse(body, nullptr, false); }

// Binding before connecting fixes the client address; port 0 lets the system pick a free one. The
// caller must close the returned socket.
int connectFrom(int port, const std::string& source) {
  const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, source.c_str(), &local.sin_addr);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
  if (::bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
      ::connect(sock, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0) {
    return sock;
  }
  ::close(sock);
  return -1;
}

HttpReply sendRaw(int port, const std::string& request, const std::string& source) {
  const int sock = connectFrom(port, source);
  std::string raw;
  if (sock >= 0) {
    std::size_t sent = 0;
    while (sent < request.size()) {
      // send may take only part of the request, hence the offset. MSG_NOSIGNAL turns a closed peer
      // into an error instead of a SIGPIPE that would end the test.
      const ssize_t n = ::send(sock, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;  // the service may answer (413) and close before reading everything
      sent += static_cast<std::size_t>(n);
    }
    char buffer[65536];
    pollfd polled{sock, POLLIN, 0};
    // Read to the end (every caller but one asks the service to close; that one is closed at once).
    // The two minutes are only a last resort: a password check on a loaded machine took over 10 s.
    while (::poll(&polled, 1, 120000) > 0) {
      const ssize_t n = ::recv(sock, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      raw.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(sock);
  return parse(raw);
}

// Each line in `headers` must end with "\r\n", because Content-Length follows directly.
HttpReply postJson(int port, const std::string& path, const std::string& body, const std::string& headers,
                   const std::string& source) {
  return sendRaw(port,
                  "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                      "Accept: application/json\r\nConnection: close\r\n" + headers +
                      "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body,
                  source);
}

HttpReply get(int port, const std::string& path, const std::string& headers) {
  return sendRaw(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers + "\r\n");
}

std::string bearer(const std::string& token) { return "Authorization: Bearer " + token + "\r\n"; }

std::string freshSource() {
  static std::atomic<int> next{0};
  const int n = ++next;
  return "127.1." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
}

}  // namespace rc::test
