#pragma once
// The wall clock as the database keeps it: Unix seconds, and milliseconds where ties are ordered.
//
//   std::int64_t expires = unixSeconds() + 6 * 3600;

#include <chrono>
#include <cstdint>

namespace rc::cloud {

inline std::int64_t unixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

inline std::int64_t unixMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace rc::cloud
