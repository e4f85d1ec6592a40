#pragma once
// One member or array element as read from an MS-NRBF stream: null, a primitive, or a reference to
// an object of the graph (class instance, array or string) by its object id.
//
//   const rc::NrbfValue* coins = progress->member("coins");
//   if (std::optional<std::int32_t> n = coins ? coins->asInt32() : std::nullopt) use(*n);
//   if (const rc::NrbfArray* items = graph.arrayAt(*list->member("_items"))) { ... }
//
// Sixteen bytes, so that a long array of them stays cheap.

#include <cstdint>
#include <optional>

#include "platform/serial/NrbfTypes.h"

namespace rc {

class NrbfValue {
 public:
  enum class Kind : std::uint8_t { Null, Primitive, Reference };

  /// The null value (ObjectNull and the slots of a null run).
  static NrbfValue null() { return NrbfValue(Kind::Null, nrbf::PrimitiveType::Null, 0); }
  /// A reference to the object with `id`; the reader checks that it exists.
  static NrbfValue reference(std::int32_t id) {
    return NrbfValue(Kind::Reference, nrbf::PrimitiveType::Null, static_cast<std::uint32_t>(id));
  }
  /// A primitive of `type`; `bits` is its little-endian value zero-extended (a Char's code point, a
  /// Decimal's index into `NrbfGraph::decimals`).
  static NrbfValue primitive(nrbf::PrimitiveType type, std::uint64_t bits) {
    return NrbfValue(Kind::Primitive, type, bits);
  }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isReference() const { return kind_ == Kind::Reference; }
  /// The referenced object id; only meaningful when `isReference()`.
  std::int32_t referenceId() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_)); }
  /// The primitive type; `PrimitiveType::Null` unless `kind()` is Primitive.
  nrbf::PrimitiveType primitiveType() const { return type_; }
  /// The raw bits of a primitive (see `primitive`).
  std::uint64_t bits() const { return bits_; }

  /// The value when it is a primitive Int32, else nothing.
  std::optional<std::int32_t> asInt32() const;
  /// The value when it is a primitive Single, else nothing.
  std::optional<float> asSingle() const;
  /// The value when it is a primitive Boolean, else nothing.
  std::optional<bool> asBoolean() const;

  bool operator==(const NrbfValue&) const = default;

 private:
  NrbfValue(Kind kind, nrbf::PrimitiveType type, std::uint64_t bits)
      : kind_(kind), type_(type), bits_(bits) {}

  Kind kind_;
  nrbf::PrimitiveType type_;
  std::uint64_t bits_;
};

}  // namespace rc
