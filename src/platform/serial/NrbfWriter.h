#pragma once
// Writes MS-NRBF records one by one; the caller decides their order and ids, so it can produce
// exactly the sequence the .NET serialiser produces for an object graph.
//
//   rc::NrbfWriter out;
//   out.header(1);
//   out.library(2, "RailCharge, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
//   const rc::NrbfMemberInfo members[] = {
//       {"id", rc::NrbfTypeInfo::ofPrimitive(rc::nrbf::PrimitiveType::Int32)}};
//   out.classWithMembersAndTypes(1, "BoughtSkins", members, 2);
//   out.int32(7);                                 // the member values follow their class record
//   out.messageEnd();
//   std::string bytes = out.take();

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/serial/NrbfTypes.h"

namespace rc {

/// The declared type of a member or of an array's elements.
struct NrbfTypeInfo {
  nrbf::BinaryType type = nrbf::BinaryType::Object;
  nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Null;  ///< For Primitive and PrimitiveArray.
  std::string_view className;                                 ///< For SystemClass and Class.
  std::int32_t libraryId = 0;                                 ///< For Class.

  static NrbfTypeInfo ofPrimitive(nrbf::PrimitiveType type) {
    return {nrbf::BinaryType::Primitive, type, {}, 0};
  }
  static NrbfTypeInfo ofPrimitiveArray(nrbf::PrimitiveType type) {
    return {nrbf::BinaryType::PrimitiveArray, type, {}, 0};
  }
  static NrbfTypeInfo ofSystemClass(std::string_view name) {
    return {nrbf::BinaryType::SystemClass, {}, name, 0};
  }
  static NrbfTypeInfo ofClass(std::string_view name, std::int32_t library) {
    return {nrbf::BinaryType::Class, {}, name, library};
  }
};

/// A member of a class record: its name and declared type.
struct NrbfMemberInfo {
  std::string_view name;
  NrbfTypeInfo type;
};

class NrbfWriter {
 public:
  /// SerializedStreamHeader, version 1.0.
  void header(std::int32_t rootId, std::int32_t headerId = -1);
  /// BinaryLibrary with the library's display name.
  void library(std::int32_t id, std::string_view displayName);
  /// ClassWithMembersAndTypes; the member values follow, primitives inline, others as records.
  void classWithMembersAndTypes(std::int32_t id, std::string_view name,
                                std::span<const NrbfMemberInfo> members, std::int32_t libraryId);
  /// SystemClassWithMembersAndTypes (a class of the base library); member values follow.
  void systemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                      std::span<const NrbfMemberInfo> members);
  /// ClassWithId: another instance of the class first described by record `metadataId`.
  void classWithId(std::int32_t id, std::int32_t metadataId);
  /// ArraySinglePrimitive; `length` raw values of `type` follow.
  void arraySinglePrimitive(std::int32_t id, std::int32_t length, nrbf::PrimitiveType type);
  /// ArraySingleObject; `length` slots of records follow (null runs count several).
  void arraySingleObject(std::int32_t id, std::int32_t length);
  /// A one-dimensional BinaryArray of `element`; its slots follow.
  void binaryArray(std::int32_t id, std::int32_t length, const NrbfTypeInfo& element);
  /// BinaryObjectString.
  void string(std::int32_t id, std::string_view value);
  /// MemberPrimitiveTyped holding an Int32 (a boxed value in an Object slot).
  void boxedInt32(std::int32_t value);
  /// MemberReference to object `id`.
  void reference(std::int32_t id);
  /// `count` null slots, as the .NET serialiser writes them: ObjectNull for one,
  /// ObjectNullMultiple256 up to 255, ObjectNullMultiple beyond. Nothing for 0.
  void nulls(std::int32_t count);
  /// MessageEnd.
  void messageEnd();

  /// Raw primitive values, for class members and primitive arrays.
  void int32(std::int32_t value);
  void single(float value);
  void boolean(bool value);

  const std::string& bytes() const { return out_; }
  /// Hands over the bytes written so far and starts empty.
  std::string take() { return std::move(out_); }

 private:
  void record(nrbf::RecordType type) { out_.push_back(static_cast<char>(type)); }
  void byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
  void lengthPrefixed(std::string_view text);
  void classInfo(std::int32_t id, std::string_view name, std::span<const NrbfMemberInfo> members);
  void memberTypes(std::span<const NrbfMemberInfo> members);
  void additionalInfo(const NrbfTypeInfo& type);

  std::string out_;
};

}  // namespace rc
