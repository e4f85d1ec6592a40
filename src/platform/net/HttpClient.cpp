#include "platform/net/HttpClient.h"

#include <algorithm>

#include "platform/net/internal/HttpTransport.h"

namespace rc {
namespace {

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
// count as below 0x20.
bool holdsControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

HttpClient::HttpClient(const Def& def) : def_(def) {}

// The transport (on the desktop libcurl and everything it loads, and a worker thread) is made
// for the first call, so a game that never calls the network never pays for it.
HttpTransport& HttpClient::transport() {
  if (!transport_) {
    transport_ = std::make_unique<HttpTransport>(def_, [this](std::size_t id, HttpReply reply) {
      std::lock_guard<std::mutex> guard(lock_);
      finished_.push_back({id, std::move(reply)});
    });
  }
  return *transport_;
}

HttpClient::~HttpClient() { transport_.reset(); }

std::string HttpClient::unavailable() { return transportUnavailable(); }

std::string HttpClient::refusal(std::string_view address) {
  // Without the library that reads addresses, none can be checked: that, not the address, is
  // what the caller is told.
  if (std::string missing = unavailable(); !missing.empty()) return missing;
  const std::optional<AddressParts> url = holdsControl(address) ? std::nullopt : parseAddress(address);
  if (!url) return "it is not a valid web address";
  if (url->credentials) return "it holds a user name or password";
  if (url->scheme == "https") return "";
  if (url->scheme != "http") return "only https:// addresses are allowed (" + url->scheme + ":// is not)";
  if (url->host == "127.0.0.1" || url->host == "[::1]" || url->host == "localhost") return "";
  return "plain http:// is allowed only to this machine (127.0.0.1, ::1, localhost)";
}

void HttpClient::send(HttpRequest request, Callback done) {
  const std::size_t id = nextId_++;
  callbacks_.emplace_back(id, std::move(done));
  ++pending_;
  const bool badHeader = std::any_of(request.headers.begin(), request.headers.end(), [](const auto& h) {
    return holdsControl(h.first) || holdsControl(h.second);
  });
  if (badHeader || holdsControl(request.url)) {
    std::lock_guard<std::mutex> guard(lock_);
    finished_.push_back({id, HttpReply{0, "", "the request holds a control character in a header or the address"}});
    return;
  }
  if (request.timeoutMs <= 0) request.timeoutMs = def_.timeoutMs;
  transport().start(id, std::move(request));
}

void HttpClient::deliver() {
  {
    // Most frames nothing came back: return before a queue is made (a deque allocates when made).
    std::lock_guard<std::mutex> guard(lock_);
    if (finished_.empty()) return;
  }
  std::deque<Finished> done;
  {
    std::lock_guard<std::mutex> guard(lock_);
    done.swap(finished_);
  }
  for (Finished& f : done) {
    auto found = std::find_if(callbacks_.begin(), callbacks_.end(), [&](const auto& c) { return c.first == f.id; });
    if (found == callbacks_.end()) continue;
    Callback callback = std::move(found->second);
    callbacks_.erase(found);
    --pending_;
    // A callback may send the next call: it joins the queue for a later delivery.
    if (callback) callback(f.reply);
  }
}

}  // namespace rc
