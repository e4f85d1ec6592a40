#pragma once
// The enumerations of the .NET binary serialisation format (MS-NRBF) that the reader and the
// writer share, with the byte values the format gives them.
//
//   rc::NrbfTypeInfo coins{rc::nrbf::BinaryType::Primitive, rc::nrbf::PrimitiveType::Int32};
//   if (value.primitiveType() == rc::nrbf::PrimitiveType::Single) { ... }

#include <cstdint>
#include <string_view>

namespace rc::nrbf {

/// The first byte of every record.
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

/// How a member or an array element is typed in a class or array record.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

/// The primitive value types; 4 is unused by the format.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

/// The shape of a BinaryArray record.
enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

/// The format's name of a primitive type ("Int32"), or "unknown" for a byte outside the enumeration.
std::string_view primitiveTypeName(PrimitiveType type);

/// The format's name of a record type ("BinaryArray"), or "unknown" for a byte outside the enumeration.
std::string_view recordTypeName(RecordType type);

}  // namespace rc::nrbf
