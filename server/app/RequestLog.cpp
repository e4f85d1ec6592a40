#include "app/RequestLog.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace rc::cloud {
namespace {

std::string utcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
  // gmtime_r fills a local struct; gmtime would share one buffer between threads.
  gmtime_r(&seconds, &parts);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

void RequestLog::request(const HttpRequest& request, const HttpResponse& response, double millis) {
  write({{"id", request.id},
         {"method", request.method},
         {"path", request.path},
         {"status", response.status},
         {"ms", std::round(millis * 100) / 100},
         {"client", request.clientAddress}});
}

void RequestLog::event(std::string_view name, const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line = {{"event", name}};
  for (const auto& [key, value] : fields.items()) line[key] = value;
  write(std::move(line));
}

void RequestLog::write(nlohmann::ordered_json line) {
  // The object keeps insertion order, so starting from the time puts it first on the line.
  nlohmann::ordered_json stamped = {{"time", utcNow()}};
  for (auto& [key, value] : line.items()) stamped[key] = std::move(value);
  // A path may hold any bytes a client sent: replace what is not UTF-8 rather than fail.
  const std::string text = stamped.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::lock_guard lock(mutex_);
  std::fwrite(text.data(), 1, text.size(), out_);
  // Flushed per line, so that a pipe or file gets it at once rather than when the buffer fills.
  std::fflush(out_);
}

}  // namespace rc::cloud
