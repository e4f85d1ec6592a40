/*
 * Joins a prefix drawn on the first call with an atomic counter, so concurrent callers in one
 * process get different ids.
 */
#include "http/RequestId.h"

#include <sodium.h>

#include <atomic>
#include <cstdint>
#include <cstdio>

namespace rc::cloud {
namespace {

std::uint32_t processPrefix() {
  static const std::uint32_t prefix = [] {
    if (sodium_init() < 0) return 0u;
    return randombytes_random();
  }();
  return prefix;
}

}  // namespace

std::string nextRequestId() {
  static std::atomic<std::uint64_t> counter{0};
  char text[32];
  // fetch_add returns the value before the addition, so the first id ends in 000000000001.
  std::snprintf(text, sizeof text, "%08x-%012llx", processPrefix(),
                static_cast<unsigned long long>(counter.fetch_add(1, std::memory_order_relaxed) + 1));
  return text;
}

}  // namespace rc::cloud
