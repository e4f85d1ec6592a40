// The desktop's transport: libcurl's multi interface on a worker thread, which sleeps in
// curl_multi_poll until a call needs it or a new one is queued (curl_multi_wakeup). libcurl is
// loaded with the first transport or address check (CurlLibrary); without it every call fails
// at once with the reason.
#include "platform/net/internal/HttpTransport.h"

#include "platform/net/internal/CurlLibrary.h"

#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/log/Log.h"

namespace rc {
namespace {

// The longest the worker rests in one poll when nothing happens; a wake-up ends it early.
constexpr int kPollMs = 1000;

// Gives "" both for a part the address lacks and for one that cannot be read. The string libcurl
// hands out is the caller's to release, with libcurl's own free, hence the copy.
std::string urlPart(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
  char* value = nullptr;
  if (curl.url_get(url, part, &value, 0) != CURLUE_OK || !value) return "";
  std::string copy(value);
  curl.free(value);
  return copy;
}

// One transfer and the memory libcurl reads or fills by pointer while it runs: the URL's request,
// the body, the error buffer and the object itself. It must keep its address from prepare() until
// its handle has left the multi handle, so it is held by unique_ptr.
struct Call {
  explicit Call(const CurlLibrary& library) : curl(library) {}

  const CurlLibrary& curl;
  std::size_t id = 0;
  HttpRequest request;
  std::size_t maxBytes = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  // The handle goes before the header list it points to. Both are null in a call that was queued
  // but not prepared.
  ~Call() {
    if (easy) curl.easy_cleanup(easy);
    if (headers) curl.slist_free_all(headers);
  }

  static size_t write(char* data, size_t size, size_t count, void* self) {
    auto* call = static_cast<Call*>(self);
    const size_t bytes = size * count;
    // With maxBytes 1000 and 900 bytes stored, a chunk of 100 still fits; one of 101 is refused
    // whole.
    if (call->body.size() + bytes > call->maxBytes) {
      call->tooLarge = true;
      return 0;  // ends the transfer
    }
    call->body.append(data, bytes);
    return bytes;
  }

  // The client has put its own limit into a request that set none.
  void prepare() {
    easy = curl.easy_init();
    curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed: its 3xx status and body become the reply.
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe beside other
    // threads.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
    // Stops a reply that announces too large a size up front; write() catches one that grows past
    // the limit unannounced.
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Call::write);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    curl.easy_setopt(easy, CURLOPT_PRIVATE, this);
    for (const auto& [name, value] : request.headers) {
      headers = curl.slist_append(headers, (name + ": " + value).c_str());
    }
    if (request.method == "POST") {
      headers = curl.slist_append(headers, "Content-Type: application/json; charset=utf-8");
      curl.easy_setopt(easy, CURLOPT_POST, 1L);
      curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      // libcurl does not copy these bytes, so request.body must stay unchanged until the transfer
      // ends. The size set above lets the body contain zero bytes.
      curl.easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    } else {
      curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // No "Expect: 100-continue" wait on larger bodies.
    headers = curl.slist_append(headers, "Expect:");
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  }

  HttpReply reply(CURLcode result) const {
    HttpReply out;
    // An error status such as 404 is still CURLE_OK here, so it arrives with its body and without
    // an error text.
    if (result == CURLE_OK) {
      long status = 0;
      curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      out.status = static_cast<int>(status);
      out.body = body;
      return out;
    }
    // When write() refuses a chunk, libcurl reports only a write error; tooLarge keeps the real
    // reason.
    if (tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      out.error = "the reply is larger than " + std::to_string(maxBytes / 1024) + " KiB";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
      out.error = "no reply within " + std::to_string(request.timeoutMs) + " ms";
    } else {
      out.error = error[0] ? std::string(error) : curl.easy_strerror(result);
    }
    return out;
  }
};

}  // namespace

std::string transportUnavailable() { return CurlLibrary::get() ? "" : CurlLibrary::unavailable(); }

std::optional<AddressParts> parseAddress(std::string_view address) {
  const CurlLibrary* curl = CurlLibrary::get();
  if (!curl) return std::nullopt;
  std::unique_ptr<CURLU, decltype(curl->url_cleanup)> url(curl->url(), curl->url_cleanup);
  if (curl->url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK) return std::nullopt;
  return AddressParts{.scheme = urlPart(*curl, url.get(), CURLUPART_SCHEME),
                      .host = urlPart(*curl, url.get(), CURLUPART_HOST),
                      .credentials = !urlPart(*curl, url.get(), CURLUPART_USER).empty() ||
                                     !urlPart(*curl, url.get(), CURLUPART_PASSWORD).empty()};
}

// The lock guards queued and stopping, which both threads use. The transfers belong to the worker
// alone; other threads touch multi only through multi_wakeup while it runs.
struct HttpTransport::State {
  const CurlLibrary* curl = nullptr;
  HttpClient::Def def;
  Done done;
  std::mutex lock;
  std::deque<std::unique_ptr<Call>> queued;  // main → worker
  bool stopping = false;
  CURLM* multi = nullptr;  // created before the worker starts
  std::thread worker;

  void work();
};

HttpTransport::HttpTransport(const HttpClient::Def& def, Done done)
    : state_(std::make_unique<State>()) {
  state_->curl = CurlLibrary::get();
  state_->def = def;
  state_->done = std::move(done);
  if (!state_->curl) return;
  state_->multi = state_->curl->multi_init();
  state_->worker = std::thread([state = state_.get()] { state->work(); });
}

// The order matters: set the flag, wake the worker so it need not sit out its poll, join it, and
// only then free the multi handle it uses. It must not run inside done on the worker, which cannot
// join itself.
HttpTransport::~HttpTransport() {
  if (!state_->curl) return;
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    state_->stopping = true;
  }
  state_->curl->multi_wakeup(state_->multi);
  state_->worker.join();
  state_->curl->multi_cleanup(state_->multi);
}

void HttpTransport::start(std::size_t id, HttpRequest request) {
  if (!state_->curl) {
    // Here done runs on the caller's thread, before start() returns.
    state_->done(id, HttpReply{0, "", "libcurl could not be loaded"});
    return;
  }
  auto call = std::make_unique<Call>(*state_->curl);
  call->id = id;
  call->request = std::move(request);
  call->maxBytes = state_->def.maxReplyBytes;
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->queued.push_back(std::move(call));
  // A wake-up sent while the worker is not polling ends its next poll at once, so a call queued
  // just after the swap does not wait.
  state_->curl->multi_wakeup(state_->multi);
}

void HttpTransport::State::work() {
  std::map<CURL*, std::unique_ptr<Call>> running;
  for (;;) {
    std::deque<std::unique_ptr<Call>> fresh;
    {
      std::lock_guard<std::mutex> guard(lock);
      if (stopping) break;
      // Taking the whole queue in one swap keeps the lock short; transfers and done run without
      // it, so done may call start().
      fresh.swap(queued);
    }
    for (auto& call : fresh) {
      call->prepare();
      curl->multi_add_handle(multi, call->easy);
      running.emplace(call->easy, std::move(call));
    }
    int active = 0;
    curl->multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto found = running.find(message->easy_handle);
      if (found == running.end()) continue;
      // The reply is built before the handle is removed, because removal invalidates message.
      HttpReply reply = found->second->reply(message->data.result);
      curl->multi_remove_handle(multi, message->easy_handle);
      done(found->second->id, std::move(reply));
      // Destroys the Call and its easy handle, which must have left multi by now.
      running.erase(found);
    }
    curl->multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }
  // Shutting down: the calls still running are cancelled and never answered.
  for (auto& [easy, call] : running) curl->multi_remove_handle(multi, easy);
}

}  // namespace rc
