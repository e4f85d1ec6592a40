#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/log/Log.h"

namespace rc {
namespace {

// The longest the worker rests in one poll when nothing happens; a wake-up ends it early.
constexpr int kPollMs = 1000;

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Without the threaded resolver a name lookup could outlast the call's time limit.
    if (!(curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS)) {
      log::warn("HTTP: this libcurl resolves names synchronously; a slow lookup may outlast the time limit");
    }
  });
}

bool holdsControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

std::string urlPart(CURLU* url, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return "";
  std::string copy(value);
  curl_free(value);
  return copy;
}

}  // namespace

struct HttpClient::Call {
  std::size_t id = 0;
  HttpRequest request;
  std::size_t maxBytes = 0;
  long timeoutMs = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Call() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }

  static size_t write(char* data, size_t size, size_t count, void* self) {
    auto* call = static_cast<Call*>(self);
    const size_t bytes = size * count;
    if (call->body.size() + bytes > call->maxBytes) {
      call->tooLarge = true;
      return 0;  // ends the transfer
    }
    call->body.append(data, bytes);
    return bytes;
  }

  void prepare() {
    easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Call::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    for (const auto& [name, value] : request.headers) {
      headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    if (request.method == "POST") {
      headers = curl_slist_append(headers, "Content-Type: application/json; charset=utf-8");
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    } else {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // No "Expect: 100-continue" wait on larger bodies.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  }

  HttpReply reply(CURLcode result) const {
    HttpReply out;
    if (result == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      out.status = static_cast<int>(status);
      out.body = body;
      return out;
    }
    if (tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      out.error = "the reply is larger than " + std::to_string(maxBytes / 1024) + " KiB";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
      out.error = "no reply within " + std::to_string(timeoutMs) + " ms";
    } else {
      out.error = error[0] ? std::string(error) : curl_easy_strerror(result);
    }
    return out;
  }
};

HttpClient::HttpClient(const Def& def) : def_(def) {
  initialiseCurlOnce();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { work(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::string HttpClient::refusal(std::string_view address) {
  initialiseCurlOnce();
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  if (holdsControl(address) || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK) {
    return "it is not a valid web address";
  }
  const std::string scheme = urlPart(url.get(), CURLUPART_SCHEME);
  if (!urlPart(url.get(), CURLUPART_USER).empty() || !urlPart(url.get(), CURLUPART_PASSWORD).empty()) {
    return "it holds a user name or password";
  }
  if (scheme == "https") return "";
  if (scheme != "http") return "only https:// addresses are allowed (" + scheme + ":// is not)";
  const std::string host = urlPart(url.get(), CURLUPART_HOST);
  if (host == "127.0.0.1" || host == "[::1]" || host == "localhost") return "";
  return "plain http:// is allowed only to this machine (127.0.0.1, ::1, localhost)";
}

void HttpClient::send(HttpRequest request, Callback done) {
  const std::size_t id = nextId_++;
  callbacks_.emplace_back(id, std::move(done));
  ++pending_;
  const bool badHeader = std::any_of(request.headers.begin(), request.headers.end(), [](const auto& h) {
    return holdsControl(h.first) || holdsControl(h.second);
  });
  std::lock_guard<std::mutex> guard(lock_);
  if (badHeader || holdsControl(request.url)) {
    finished_.push_back({id, HttpReply{0, "", "the request holds a control character in a header or the address"}});
    return;
  }
  auto call = std::make_unique<Call>();
  call->id = id;
  call->request = std::move(request);
  call->maxBytes = def_.maxReplyBytes;
  call->timeoutMs = call->request.timeoutMs > 0 ? call->request.timeoutMs : def_.timeoutMs;
  queued_.push_back(std::move(call));
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::deliver() {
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

void HttpClient::work() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Call>> running;
  for (;;) {
    std::deque<std::unique_ptr<Call>> fresh;
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (stopping_) break;
      fresh.swap(queued_);
    }
    for (auto& call : fresh) {
      call->prepare();
      curl_multi_add_handle(multi, call->easy);
      running.emplace(call->easy, std::move(call));
    }
    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto found = running.find(message->easy_handle);
      if (found == running.end()) continue;
      HttpReply reply = found->second->reply(message->data.result);
      curl_multi_remove_handle(multi, message->easy_handle);
      {
        std::lock_guard<std::mutex> guard(lock_);
        finished_.push_back({found->second->id, std::move(reply)});
      }
      running.erase(found);
    }
    curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }
  // Shutting down: the calls still running are cancelled and never answered.
  for (auto& [easy, call] : running) curl_multi_remove_handle(multi, easy);
}

}  // namespace rc
