#pragma once
// The service's counters for an operator, written in the Prometheus text format at /metrics:
// requests by route and status, latency histograms by route, open connections, connections and
// requests refused by a limit, and gauges read when the page is written (the hashing queue, the
// database pool, the handler queue).
//
//   metrics.countRequest("/api/login", 200, 0.061);
//   metrics.countRefusal("login_limit");
//   metrics.addGauge("rail_cloud_hash_queue", "password checks waiting", [&] { return hasher.waiting(); });
//   std::string page = metrics.render();

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rc::cloud {

class Metrics {
 public:
  /// One answered request: its route's pattern ("/api/runs/{run}", or "unmatched"), status and seconds.
  void countRequest(std::string_view route, int status, double seconds);
  /// One request or connection turned away by a limit, by the limit's name.
  void countRefusal(std::string_view reason);
  void connectionOpened() { open_.fetch_add(1, std::memory_order_relaxed); }
  void connectionClosed() { open_.fetch_sub(1, std::memory_order_relaxed); }

  /// A value read each time the page is written. Add gauges before serving.
  void addGauge(std::string name, std::string help, std::function<double()> read);

  std::string render() const;

 private:
  static constexpr std::array<double, 12> kBuckets = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                      0.1,   0.25,   0.5,   1,    2.5,   10};
  struct Histogram {
    std::array<std::uint64_t, kBuckets.size()> buckets{};
    std::uint64_t count = 0;
    double sum = 0;
  };
  struct Gauge {
    std::string name;
    std::string help;
    std::function<double()> read;
  };

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::uint64_t> requests_;
  std::map<std::string, Histogram> latency_;
  std::map<std::string, std::uint64_t> refusals_;
  std::vector<Gauge> gauges_;
  std::atomic<std::int64_t> open_{0};
};

}  // namespace rc::cloud
