/*
 * Reads typed values back out of the 64 raw bits, giving nothing unless kind and primitive type
 * both match.
 */
#include "platform/serial/NrbfValue.h"

#include "platform/compat/BitCast.h"

namespace rc {

std::optional<std::int32_t> NrbfValue::asInt32() const {
  if (kind_ != Kind::Primitive || type_ != nrbf::PrimitiveType::Int32) return std::nullopt;
  // Narrowing drops the zero-extended upper half: bits 0xFFFFFFFF come back as -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_));
}

std::optional<float> NrbfValue::asSingle() const {
  if (kind_ != Kind::Primitive || type_ != nrbf::PrimitiveType::Single) return std::nullopt;
  return bitCast<float>(static_cast<std::uint32_t>(bits_));
}

std::optional<bool> NrbfValue::asBoolean() const {
  if (kind_ != Kind::Primitive || type_ != nrbf::PrimitiveType::Boolean) return std::nullopt;
  return bits_ != 0;
}

}  // namespace rc
