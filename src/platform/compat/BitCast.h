#pragma once
// The object representation of one trivially copyable value read as another type of the same
// size: what std::bit_cast does, for the standard libraries that lack it (libc++ 13).
//
//   std::uint32_t bits = rc::bitCast<std::uint32_t>(1.0f);   // 0x3F800000
//   float one = rc::bitCast<float>(bits);

#include <cstring>
#include <type_traits>

namespace rc {

/// `from`'s bytes as a `To`; both types trivially copyable and of the same size.
template <class To, class From>
To bitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bitCast needs types of the same size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                "bitCast needs trivially copyable types");
  static_assert(std::is_trivially_default_constructible_v<To>, "bitCast needs a To built without a value");
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

}  // namespace rc
