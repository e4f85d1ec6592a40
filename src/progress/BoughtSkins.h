#pragma once
// One owned skin, by the id of its world theme; the owned list may hold an id more than once.
//
//   progress.boughtSkins.add(rc::BoughtSkins{4});

#include <cstdint>

namespace rc {

struct BoughtSkins {
  std::int32_t id = 0;  ///< `id` of a `WorldSkin`.

  bool operator==(const BoughtSkins&) const = default;
};

}  // namespace rc
