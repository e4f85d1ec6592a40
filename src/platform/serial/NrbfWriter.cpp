/*
 * Serialises records by appending bytes to one string, out_, in exactly the order of the calls. A
 * record method writes its type byte and then its fixed fields, and leaves member values or array
 * slots to the calls that follow. Private helpers encode what several records share:
 * length-prefixed text, member descriptions and extra type details. Ids, counts and order are
 * taken as given, so the caller must write as many values as the class or array record declared.
 */
#include "platform/serial/NrbfWriter.h"

#include "platform/compat/BitCast.h"

namespace rc {

using nrbf::BinaryType;
using nrbf::RecordType;

void NrbfWriter::header(std::int32_t rootId, std::int32_t headerId) {
  record(RecordType::SerializedStreamHeader);
  int32(rootId);
  int32(headerId);
  int32(1);
  int32(0);
}

void NrbfWriter::library(std::int32_t id, std::string_view displayName) {
  record(RecordType::BinaryLibrary);
  int32(id);
  lengthPrefixed(displayName);
}

void NrbfWriter::classWithMembersAndTypes(std::int32_t id, std::string_view name,
                                          std::span<const NrbfMemberInfo> members, std::int32_t libraryId) {
  record(RecordType::ClassWithMembersAndTypes);
  classInfo(id, name, members);
  memberTypes(members);
  int32(libraryId);
}

void NrbfWriter::systemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                                std::span<const NrbfMemberInfo> members) {
  record(RecordType::SystemClassWithMembersAndTypes);
  classInfo(id, name, members);
  memberTypes(members);
}

void NrbfWriter::classWithId(std::int32_t id, std::int32_t metadataId) {
  record(RecordType::ClassWithId);
  int32(id);
  int32(metadataId);
}

void NrbfWriter::arraySinglePrimitive(std::int32_t id, std::int32_t length, nrbf::PrimitiveType type) {
  record(RecordType::ArraySinglePrimitive);
  int32(id);
  int32(length);
  byte(static_cast<std::uint8_t>(type));
}

void NrbfWriter::arraySingleObject(std::int32_t id, std::int32_t length) {
  record(RecordType::ArraySingleObject);
  int32(id);
  int32(length);
}

void NrbfWriter::binaryArray(std::int32_t id, std::int32_t length, const NrbfTypeInfo& element) {
  record(RecordType::BinaryArray);
  int32(id);
  byte(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single));
  // One dimension, so a single length follows; the Single shape carries no lower bounds.
  int32(1);
  int32(length);
  byte(static_cast<std::uint8_t>(element.type));
  additionalInfo(element);
}

void NrbfWriter::string(std::int32_t id, std::string_view value) {
  record(RecordType::BinaryObjectString);
  int32(id);
  lengthPrefixed(value);
}

void NrbfWriter::boxedInt32(std::int32_t value) {
  record(RecordType::MemberPrimitiveTyped);
  byte(static_cast<std::uint8_t>(nrbf::PrimitiveType::Int32));
  int32(value);
}

void NrbfWriter::reference(std::int32_t id) {
  record(RecordType::MemberReference);
  int32(id);
}

void NrbfWriter::nulls(std::int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    record(RecordType::ObjectNull);
  } else if (count <= 255) {
    // The count takes one byte here, which is why 255 nulls fit and 256 need the four-byte form
    // below.
    record(RecordType::ObjectNullMultiple256);
    byte(static_cast<std::uint8_t>(count));
  } else {
    record(RecordType::ObjectNullMultiple);
    int32(count);
  }
}

void NrbfWriter::messageEnd() { record(RecordType::MessageEnd); }

void NrbfWriter::int32(std::int32_t value) {
  // Shifting the unsigned form puts the lowest byte first on any host: 258 becomes 02 01 00 00.
  const auto bits = static_cast<std::uint32_t>(value);
  const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                         static_cast<char>(bits >> 24)};
  out_.append(bytes, 4);
}

void NrbfWriter::single(float value) {
  int32(static_cast<std::int32_t>(bitCast<std::uint32_t>(value)));
}

void NrbfWriter::boolean(bool value) { byte(value ? 1 : 0); }

void NrbfWriter::lengthPrefixed(std::string_view text) {
  // Seven bits go out per byte, lowest group first, with the top bit set while more follow. A
  // 300-byte text gets the prefix AC 02: 300 leaves 0x2C plus the flag, then 300 >> 7 is 2.
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80) {
    byte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  byte(static_cast<std::uint8_t>(length));
  out_.append(text);
}

void NrbfWriter::classInfo(std::int32_t id, std::string_view name, std::span<const NrbfMemberInfo> members) {
  int32(id);
  lengthPrefixed(name);
  int32(static_cast<std::int32_t>(members.size()));
  for (const NrbfMemberInfo& member : members) lengthPrefixed(member.name);
}

void NrbfWriter::memberTypes(std::span<const NrbfMemberInfo> members) {
  // Two passes are needed because all the type bytes come before the first additional detail;
  // merging the loops would change the layout.
  for (const NrbfMemberInfo& member : members) byte(static_cast<std::uint8_t>(member.type.type));
  for (const NrbfMemberInfo& member : members) additionalInfo(member.type);
}

void NrbfWriter::additionalInfo(const NrbfTypeInfo& type) {
  switch (type.type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      byte(static_cast<std::uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass:
      lengthPrefixed(type.className);
      break;
    case BinaryType::Class:
      lengthPrefixed(type.className);
      int32(type.libraryId);
      break;
    // String, Object, ObjectArray and StringArray are fully described by their type byte, so
    // nothing is added.
    default:
      break;
  }
}

}  // namespace rc
