/*
 * Collects counts in maps under one mutex and writes them all out as text on request. Each
 * answered request feeds two maps, the counter by route and status and the histogram by route,
 * while refusals have a map of their own. Open connections are a separate atomic that needs no
 * lock. Gauges hold no value here: render calls their functions while it builds the page.
 */
#include "http/Metrics.h"

#include <cstdio>

namespace rc::cloud {
namespace {

// A label value as the text format wants it: backslash, quote and line feed escaped.
std::string label(std::string_view value) {
  std::string escaped;
  for (const char c : value) {
    if (c == '\\' || c == '"') escaped += '\\';
    // A raw line feed would end the sample line early, so it becomes a backslash and an n, and the
    // loop skips the plain append.
    if (c == '\n') {
      escaped += "\\n";
      continue;
    }
    escaped += c;
  }
  return escaped;
}

std::string number(double value) {
  char text[32];
  // 17 significant digits are enough to read the same double back, at the price of text such as
  // 0.10000000000000001 for 0.1.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

void Metrics::countRequest(std::string_view route, int status, double seconds) {
  std::lock_guard lock(mutex_);
  ++requests_[{std::string(route), status}];
  Histogram& histogram = latency_[std::string(route)];
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    // Buckets are cumulative, as the format expects: 0.061 seconds raises the six from 0.1 up to
    // 10. A request of 12 seconds raises none and shows only in the count.
    if (seconds <= kBuckets[i]) ++histogram.buckets[i];
  }
  ++histogram.count;
  histogram.sum += seconds;
}

void Metrics::countRefusal(std::string_view reason) {
  std::lock_guard lock(mutex_);
  ++refusals_[std::string(reason)];
}

void Metrics::addGauge(std::string name, std::string help, std::function<double()> read) {
  std::lock_guard lock(mutex_);
  gauges_.push_back(Gauge{std::move(name), std::move(help), std::move(read)});
}

std::string Metrics::render() const {
  std::string page;
  // Held until the page is complete, so counters and histograms agree with each other. The gauge
  // functions run under it too and must not call back into a locking method of this object, since
  // the mutex is not recursive.
  std::lock_guard lock(mutex_);
  page += "# HELP rail_cloud_requests_total Requests answered, by route and status.\n";
  page += "# TYPE rail_cloud_requests_total counter\n";
  for (const auto& [key, count] : requests_) {
    page += "rail_cloud_requests_total{route=\"" + label(key.first) + "\",status=\"" + std::to_string(key.second) +
            "\"} " + std::to_string(count) + "\n";
  }
  page += "# HELP rail_cloud_request_seconds Time from a request's first byte to its answer, by route.\n";
  page += "# TYPE rail_cloud_request_seconds histogram\n";
  for (const auto& [route, histogram] : latency_) {
    const std::string name = "rail_cloud_request_seconds_bucket{route=\"" + label(route) + "\",le=\"";
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      page += name + number(kBuckets[i]) + "\"} " + std::to_string(histogram.buckets[i]) + "\n";
    }
    // The +Inf bucket takes in every request, so it is the count itself and needs no slot in the
    // array.
    page += name + "+Inf\"} " + std::to_string(histogram.count) + "\n";
    page += "rail_cloud_request_seconds_sum{route=\"" + label(route) + "\"} " + number(histogram.sum) + "\n";
    page += "rail_cloud_request_seconds_count{route=\"" + label(route) + "\"} " + std::to_string(histogram.count) + "\n";
  }
  page += "# HELP rail_cloud_refusals_total Requests and connections turned away by a limit, by limit.\n";
  page += "# TYPE rail_cloud_refusals_total counter\n";
  for (const auto& [reason, count] : refusals_) {
    page += "rail_cloud_refusals_total{reason=\"" + label(reason) + "\"} " + std::to_string(count) + "\n";
  }
  page += "# HELP rail_cloud_open_connections Client connections open now.\n";
  page += "# TYPE rail_cloud_open_connections gauge\n";
  page += "rail_cloud_open_connections " + std::to_string(open_.load(std::memory_order_relaxed)) + "\n";
  for (const Gauge& gauge : gauges_) {
    page += "# HELP " + gauge.name + " " + gauge.help + "\n# TYPE " + gauge.name + " gauge\n";
    page += gauge.name + " " + number(gauge.read()) + "\n";
  }
  return page;
}

}  // namespace rc::cloud
