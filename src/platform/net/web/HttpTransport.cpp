// The browser build's transport: the page's own fetch (emscripten_fetch over XMLHttpRequest),
// answered on the main thread from the page's event loop. The browser checks certificates and
// host names itself; a reply with an error status (422, 401) still brings its body. Addresses are
// read by the browser's URL parser.

#include "platform/net/internal/HttpTransport.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace rc {
namespace {

// clang-format off
// "scheme\nhost\ncredentials" of an absolute address (malloc'ed), 0 when it is none.
EM_JS(char*, addressParts, (const char* address), {
  var url;
  try {
    url = new URL(UTF8ToString(address));
  } catch (e) {
    return 0;
  }
  var host = url.hostname;
  var text = url.protocol.replace(/:$/, "") + "\n" + host + "\n" + (url.username || url.password ? "1" : "0");
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

}  // namespace

// The browser's fetch is always there.
std::string transportUnavailable() { return ""; }

std::optional<AddressParts> parseAddress(std::string_view address) {
  char* parts = addressParts(std::string(address).c_str());
  if (parts == nullptr) return std::nullopt;
  const std::string text(parts);
  std::free(parts);
  const std::size_t first = text.find('\n');
  const std::size_t second = text.find('\n', first + 1);
  return AddressParts{.scheme = text.substr(0, first),
                      .host = text.substr(first + 1, second - first - 1),
                      .credentials = text.substr(second + 1) == "1"};
}

struct HttpTransport::State {
  // One call in flight. It outlives the transport when the transport goes first: its answer then
  // finds no state and is dropped.
  struct Pending {
    State* state = nullptr;
    std::size_t id = 0;
    std::string method;
    std::string body;
    std::vector<std::string> headerText;
    std::vector<const char*> headers;  // name, value, …, nullptr, as emscripten_fetch wants them
  };

  HttpClient::Def def;
  Done done;
  std::vector<Pending*> running;

  HttpReply reply(const emscripten_fetch_t& fetch) const {
    HttpReply out;
    if (fetch.status == 0) {
      out.error = "no reply within " + std::to_string(def.timeoutMs) + " ms, or no connection";
    } else if (fetch.numBytes > def.maxReplyBytes) {
      out.error = "the reply is larger than " + std::to_string(def.maxReplyBytes / 1024) + " KiB";
    } else {
      out.status = fetch.status;
      out.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    }
    return out;
  }

  static void answered(emscripten_fetch_t* fetch) {
    auto* pending = static_cast<Pending*>(fetch->userData);
    if (State* state = pending->state) {
      std::erase(state->running, pending);
      state->done(pending->id, state->reply(*fetch));
    }
    emscripten_fetch_close(fetch);
    delete pending;
  }
};

HttpTransport::HttpTransport(const HttpClient::Def& def, Done done) : state_(std::make_unique<State>()) {
  state_->def = def;
  state_->done = std::move(done);
}

HttpTransport::~HttpTransport() {
  for (State::Pending* pending : state_->running) pending->state = nullptr;
}

void HttpTransport::start(std::size_t id, HttpRequest request) {
  auto* pending = new State::Pending{.state = state_.get(), .id = id, .method = std::move(request.method),
                              .body = std::move(request.body)};
  for (auto& [name, value] : request.headers) {
    pending->headerText.push_back(std::move(name));
    pending->headerText.push_back(std::move(value));
  }
  if (pending->method == "POST") {
    pending->headerText.push_back("Content-Type");
    pending->headerText.push_back("application/json; charset=utf-8");
  }
  for (const std::string& text : pending->headerText) pending->headers.push_back(text.c_str());
  pending->headers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, pending->method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(state_->def.timeoutMs);
  attr.requestHeaders = pending->headers.data();
  if (pending->method == "POST") {
    attr.requestData = pending->body.data();
    attr.requestDataSize = pending->body.size();
  }
  attr.userData = pending;
  attr.onsuccess = &State::answered;
  attr.onerror = &State::answered;
  state_->running.push_back(pending);
  emscripten_fetch(&attr, request.url.c_str());
}

}  // namespace rc
