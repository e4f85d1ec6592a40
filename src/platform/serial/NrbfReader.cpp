/*
 * Turns the bytes of an MS-NRBF stream into an NrbfGraph, or into a failure with a message and a
 * byte offset. Cursor hands out bounds-checked integers and text; Parser walks the records on top
 * of it, reading nested objects in place and leaving a reference in the slot that held them. Both
 * work on the copy of the bytes the graph owns, so the texts stay valid once the graph is moved
 * out. Class descriptions and library names are remembered as they pass, because later records
 * refer back to them by id.
 */
#include "platform/serial/NrbfReader.h"

#include <spdlog/fmt/fmt.h>

#include <limits>
#include <stdexcept>
#include <unordered_map>

// The reader is a recursive-descent parser over a byte cursor. A problem anywhere deep in the
// grammar throws a private `ParseError` carrying the message and offset, which `readNrbf` turns
// into a failed Result: no exception leaves this file.

namespace rc {
namespace {

using nrbf::BinaryArrayType;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Owns its message because the parser and the bytes it reads are already destroyed when readNrbf
// catches the error.
struct ParseError {
  std::string message;
  std::size_t offset;
};

// Forward-only reader in which pos_ never passes the end: a length check precedes every advance,
// so remaining() cannot wrap below zero.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  std::size_t offset() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

  [[noreturn]] void fail(std::string message, std::size_t at) const {
    throw ParseError{std::move(message), at};
  }
  [[noreturn]] void fail(std::string message) const { fail(std::move(message), pos_); }

  // Throws before anything is consumed, so the reported offset is the start of the read that did
  // not fit.
  void need(std::size_t count, std::string_view what) const {
    if (count > remaining()) {
      fail(fmt::format("stream ends inside {} ({} bytes needed, {} left)", what, count, remaining()));
    }
  }

  std::uint8_t byte(std::string_view what) {
    need(1, what);
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }

  // Little-endian unsigned value of `size` bytes.
  std::uint64_t fixed(std::size_t size, std::string_view what) {
    need(size, what);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      // The step through uint8_t stops a negative char from sign-extending over the higher bytes.
      // Bytes 2C 01 give 0x2C + (0x01 << 8) = 300.
      value |= std::uint64_t{static_cast<std::uint8_t>(bytes_[pos_ + i])} << (8 * i);
    }
    pos_ += size;
    return value;
  }

  std::int32_t int32(std::string_view what) {
    // Narrowing to uint32_t first and then changing the sign type turns FF FF FF FF into -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(fixed(4, what)));
  }

  // A count or length that must not be negative.
  std::int32_t count(std::string_view what) {
    // Remembered before the read so that the error points at the number itself, not past it.
    const std::size_t at = pos_;
    const std::int32_t value = int32(what);
    if (value < 0) fail(fmt::format("{} is negative ({})", what, value), at);
    return value;
  }

  // LengthPrefixedString: a 7-bit encoded length of at most five bytes, then UTF-8. The text stays
  // in the cursor's bytes.
  std::string_view string(std::string_view what) {
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t b = byte(what);
      // Four bytes supply 28 bits, so a fifth may add three more, at most 0x07. A fifth byte with
      // its continuation bit set is also above 0x07, which is what bounds the loop.
      if (i == 4 && b > 0x07) fail(fmt::format("length of {} exceeds 2^31 - 1", what), at);
      // The lowest group comes first: AC 02 gives 0x2C + (2 << 7) = 300.
      length |= std::uint32_t{b & 0x7Fu} << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > remaining()) {
      fail(fmt::format("length {} of {} exceeds the {} bytes left", length, what, remaining()), at);
    }
    const std::string_view text = bytes_.substr(pos_, length);
    pos_ += length;
    return text;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// What a slot (member or array element) typed other than Primitive may hold.
enum class Slot { Any, String, Class, Array };

// Object falls to Any. Primitive does not get this far, as classRecord() and elements() branch on
// it before they ask for a slot.
Slot slotFor(BinaryType type) {
  switch (type) {
    case BinaryType::String:
      return Slot::String;
    case BinaryType::SystemClass:
    case BinaryType::Class:
      return Slot::Class;
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray:
      return Slot::Array;
    default:
      return Slot::Any;
  }
}

bool slotAccepts(Slot slot, RecordType record) {
  switch (record) {
    // Nulls and references fit every slot type; a reference's target may not have been read yet,
    // so its kind cannot be compared here. Null runs pass too, and slot() then refuses them
    // outside arrays.
    case RecordType::ObjectNull:
    case RecordType::ObjectNullMultiple:
    case RecordType::ObjectNullMultiple256:
    case RecordType::MemberReference:
      return true;
    case RecordType::BinaryObjectString:
      return slot == Slot::Any || slot == Slot::String;
    case RecordType::MemberPrimitiveTyped:
      return slot == Slot::Any;
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
      return slot == Slot::Any || slot == Slot::Class;
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return slot == Slot::Any || slot == Slot::Array;
    // MessageEnd and unknown type bytes end up here, so a stream cannot stop halfway through an
    // object.
    default:
      return false;
  }
}

// Size in bytes of a fixed-size primitive; 0 for Char and Decimal (variable), -1 when the type may
// not appear as a primitive value at all.
int primitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
      return 0;
    // Null and unlisted byte values land here, which lets primitiveType() cast first and check
    // afterwards.
    default:
      return -1;
  }
}

// How a member of a class record is typed.
struct MemberType {
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;
};

// What a ClassWithId needs from the record that first described its class.
struct ClassMeta {
  const NrbfClassLayout* layout = nullptr;
  // Parallel to layout->memberNames: one entry per member, in the same order.
  std::vector<MemberType> types;
};

// The result of reading one slot: a value, or a run of `nulls` null slots (arrays only).
struct SlotValue {
  // A default SlotValue is one null, which is what slot() returns for ObjectNull.
  NrbfValue value = NrbfValue::null();
  std::int64_t nulls = 1;
};

// Good for a single run(), which moves the graph out at the end. object() calls a class or array
// reader, which calls slot(), which calls object() again to follow nesting; the fields carry what
// must outlast one record.
class Parser {
 public:
  // The graph keeps its own copy of the bytes, and every text of the graph is a view into it.
  Parser(std::string_view bytes, const NrbfLimits& limits) : in_(graph_.adoptBytes(bytes)), limits_(limits) {
    // A save file holds about ten objects and as many references.
    graph_.objects.reserve(16);
    references_.reserve(16);
  }

  NrbfGraph run() {
    header();
    while (true) {
      const std::size_t at = in_.offset();
      const auto record = static_cast<RecordType>(in_.byte("record type"));
      if (record == RecordType::MessageEnd) break;
      if (record == RecordType::BinaryLibrary) {
        library(at);
      } else if (isObjectRecord(record)) {
        // The returned id is not needed here: define() has already stored the object.
        object(record, at);
      } else {
        in_.fail(fmt::format("record {} may not stand at the top level", describe(record)), at);
      }
    }
    if (in_.remaining() != 0) in_.fail(fmt::format("{} bytes follow the message end", in_.remaining()));
    // Waits for the end of the stream since a reference may name an object defined later, or the
    // very object that encloses it. The saved offset lets the error point at the reference.
    for (const auto& [id, at] : references_) {
      if (!graph_.objects.contains(id))
        in_.fail(fmt::format("reference to object {} that is never defined", id), at);
    }
    if (!graph_.objects.contains(graph_.rootId)) {
      in_.fail(fmt::format("root object {} is never defined", graph_.rootId), rootAt_);
    }
    // A member is not moved implicitly on return, and the graph cannot be copied.
    return std::move(graph_);
  }

 private:
  static bool isObjectRecord(RecordType record) {
    switch (record) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  static std::string describe(RecordType record) {
    return fmt::format("{} ({})", nrbf::recordTypeName(record), static_cast<int>(record));
  }

  void header() {
    const auto record = static_cast<RecordType>(in_.byte("stream header"));
    if (record != RecordType::SerializedStreamHeader) {
      in_.fail(fmt::format("stream starts with record {}, not the stream header", describe(record)), 0);
    }
    // Kept for the missing-root error, which run() can raise only after the whole stream has been
    // read.
    rootAt_ = in_.offset();
    graph_.rootId = in_.int32("root id");
    // Read to move the cursor past it; the value is neither checked nor kept.
    in_.int32("header id");
    const std::size_t versionAt = in_.offset();
    const std::int32_t major = in_.int32("major version");
    const std::int32_t minor = in_.int32("minor version");
    if (major != 1 || minor != 0)
      in_.fail(fmt::format("format version {}.{} is not 1.0", major, minor), versionAt);
  }

  void library(std::size_t at) {
    const std::int32_t id = in_.int32("library id");
    const std::string_view name = in_.string("library name");
    // emplace leaves an existing entry alone and reports false, which is how a repeated id shows
    // up.
    if (!libraries_.emplace(id, name).second) in_.fail(fmt::format("library id {} defined twice", id), at);
  }

  // Requires the BinaryLibrary record to have come earlier in the stream; nothing is deferred as
  // it is for object references.
  std::string_view libraryName(std::int32_t id, std::size_t at) const {
    const auto found = libraries_.find(id);
    if (found == libraries_.end()) in_.fail(fmt::format("library {} is not defined before its use", id), at);
    return found->second;
  }

  std::int32_t objectId(std::string_view what) {
    const std::size_t at = in_.offset();
    const std::int32_t id = in_.int32(what);
    // Zero is refused for definitions and references alike; negative ids pass.
    if (id == 0) in_.fail(fmt::format("{} is 0", what), at);
    return id;
  }

  // Called once an object's contents have been read, so nested objects enter the map before the
  // one that holds them.
  void define(std::int32_t id, NrbfObject object, std::size_t at) {
    if (!graph_.objects.emplace(id, std::move(object)).second) {
      in_.fail(fmt::format("object id {} defined twice", id), at);
    }
  }

  // One object record whose type byte has been read; defines the object and returns its id.
  std::int32_t object(RecordType record, std::size_t at) {
    // Bounds the C++ call stack, which grows with each nested object. With maxDepth 2, a third
    // level fails. The counter is lowered on normal return only, as a throw abandons the parser.
    if (++depth_ > limits_.maxDepth) {
      in_.fail(fmt::format("records nested deeper than {}", limits_.maxDepth), at);
    }
    std::int32_t id = 0;
    switch (record) {
      case RecordType::BinaryObjectString: {
        id = objectId("string id");
        define(id, NrbfString{in_.string("string value")}, at);
        break;
      }
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        id = singleArray(record, at);
        break;
      case RecordType::BinaryArray:
        id = binaryArray(at);
        break;
      // Both callers filter the type first, run() by isObjectRecord() and slot() by slotAccepts(),
      // so what remains here is the five class records.
      default:
        id = classRecord(record, at);
        break;
    }
    --depth_;
    return id;
  }

  std::int32_t classRecord(RecordType record, std::size_t at) {
    const std::int32_t id = objectId("object id");
    // Node-based map: the entry stays put while nested records add more.
    const ClassMeta* meta = nullptr;
    // ClassWithId carries no names or types and reuses those of an earlier record. Quoting the id
    // of another ClassWithId fails, because only describing records enter classMeta_.
    if (record == RecordType::ClassWithId) {
      const std::size_t metaAt = in_.offset();
      const std::int32_t metadataId = in_.int32("metadata id");
      const auto found = classMeta_.find(metadataId);
      if (found == classMeta_.end()) {
        in_.fail(fmt::format("ClassWithId refers to class record {} that was not read before", metadataId),
                 metaAt);
      }
      meta = &found->second;
    } else {
      // Stored before the values are read, so a nested object of the same class, such as the next
      // node of a linked list, can already refer to it by ClassWithId.
      const auto [entry, fresh] = classMeta_.emplace(id, classMetadata(record));
      if (!fresh) in_.fail(fmt::format("object id {} defined twice", id), at);
      meta = &entry->second;
    }
    NrbfClass instance{meta->layout, {}};
    instance.values.reserve(meta->types.size());
    // Values carry no member names, so the order fixed by the class record is all that matches
    // them to members.
    for (const MemberType& type : meta->types) {
      if (type.type == BinaryType::Primitive) {
        instance.values.push_back(primitive(type.primitive));
      } else {
        // With inArray false a null run is refused, so the slot yields exactly one value and its
        // nulls count can be ignored.
        instance.values.push_back(slot(slotFor(type.type), false).value);
      }
    }
    define(id, std::move(instance), at);
    return id;
  }

  // ClassInfo, then MemberTypeInfo and the library id as the record type demands.
  ClassMeta classMetadata(RecordType record) {
    // The layout goes straight into the graph because instances still point to it after the parser
    // is gone.
    NrbfClassLayout* layout = &graph_.layouts.emplace_back();
    layout->name = in_.string("class name");
    const std::size_t countAt = in_.offset();
    const std::int32_t count = in_.count("member count");
    // Every member name takes at least one byte: a larger count cannot be real.
    if (static_cast<std::size_t>(count) > in_.remaining()) {
      in_.fail(fmt::format("member count {} exceeds the {} bytes left", count, in_.remaining()), countAt);
    }
    layout->memberNames.reserve(count);
    for (std::int32_t i = 0; i < count; ++i) layout->memberNames.push_back(in_.string("member name"));

    ClassMeta meta;
    meta.types.resize(count);
    // Records without types leave each entry at its Object default, so their members are read as
    // records of any kind.
    const bool typed = record == RecordType::SystemClassWithMembersAndTypes ||
                       record == RecordType::ClassWithMembersAndTypes;
    if (typed) {
      // All binary types come first, then the extra information of those that have any, hence two
      // loops. For a Primitive and a String member the stream holds two type bytes, then one
      // primitive type; String adds nothing.
      for (MemberType& type : meta.types) type.type = binaryType("member type");
      for (MemberType& type : meta.types) type.primitive = additionalInfo(type.type).primitive;
    }
    // The library id closes the class description; reading it earlier would take type bytes for an
    // id. The system variants have none, so their library stays empty.
    if (record == RecordType::ClassWithMembers || record == RecordType::ClassWithMembersAndTypes) {
      const std::size_t libraryAt = in_.offset();
      layout->library = libraryName(in_.int32("library id"), libraryAt);
    }
    meta.layout = layout;
    return meta;
  }

  BinaryType binaryType(std::string_view what) {
    const std::size_t at = in_.offset();
    const std::uint8_t value = in_.byte(what);
    // Checked before the cast, with PrimitiveArray as the highest value accepted.
    if (value > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      in_.fail(fmt::format("{} {} is not a binary type", what, value), at);
    }
    return static_cast<BinaryType>(value);
  }

  PrimitiveType primitiveType(std::string_view what) {
    const std::size_t at = in_.offset();
    const auto type = static_cast<PrimitiveType>(in_.byte(what));
    if (primitiveSize(type) < 0)
      in_.fail(fmt::format("{} {} is not a primitive value type", what, static_cast<int>(type)), at);
    return type;
  }

  // The extra type information that follows a binary type; the class name for classes.
  struct TypeInfo {
    PrimitiveType primitive = PrimitiveType::Null;
    std::string_view className;
  };

  // The bytes must be consumed even where the caller drops part of the result, as classMetadata()
  // does with the class name; otherwise the next read would start in the middle of them.
  TypeInfo additionalInfo(BinaryType type) {
    TypeInfo info;
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        info.primitive = primitiveType("primitive type");
        break;
      case BinaryType::SystemClass:
        info.className = in_.string("class name");
        break;
      case BinaryType::Class: {
        info.className = in_.string("class name");
        const std::size_t libraryAt = in_.offset();
        // Called for its check alone: an undefined library fails here, and the name is not kept.
        libraryName(in_.int32("library id"), libraryAt);
        break;
      }
      default:
        break;
    }
    return info;
  }

  // A primitive value written without a record of its own.
  NrbfValue primitive(PrimitiveType type) {
    const std::size_t at = in_.offset();
    const int size = primitiveSize(type);
    if (size > 0) {
      // The bits are zero-extended whatever the type, so an Int16 of -1 is passed on as 0xFFFF.
      const std::uint64_t bits = in_.fixed(static_cast<std::size_t>(size), nrbf::primitiveTypeName(type));
      if (type == PrimitiveType::Boolean && bits > 1)
        in_.fail(fmt::format("Boolean byte {} is neither 0 nor 1", bits), at);
      return NrbfValue::primitive(type, bits);
    }
    if (type == PrimitiveType::Char) return NrbfValue::primitive(type, utf8Char(at));
    // A Decimal is text, so its bits hold an index into decimals instead: the first one read gets
    // 0, the second 1. Reordering that vector would break the values.
    graph_.decimals.push_back(decimalText(at));
    return NrbfValue::primitive(type, graph_.decimals.size() - 1);
  }

  std::uint32_t utf8Char(std::size_t at) {
    const std::uint8_t lead = in_.byte("Char");
    // Number of continuation bytes, told by the high bits of the lead. A stray continuation byte
    // (10xxxxxx) matches no pattern and gives -1.
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    if (extra < 0) in_.fail(fmt::format("Char starts with byte 0x{:02x}, not UTF-8", lead), at);
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three further bytes.
    // E2 82 AC gives 2, then 130, then 8364, which is U+20AC.
    std::uint32_t point = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int i = 0; i < extra; ++i) {
      const std::uint8_t next = in_.byte("Char");
      if ((next & 0xC0) != 0x80) in_.fail("Char is not valid UTF-8", at);
      point = (point << 6) | (next & 0x3Fu);
    }
    return point;
  }

  std::string_view decimalText(std::size_t at) {
    const std::string_view text = in_.string("Decimal");
    // One flag serves two rules: a digit must occur, and a character out of place clears the flag
    // and leaves the loop. "-1.5" passes; "-" and "1-2" fail.
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c >= '0' && c <= '9') {
        digit = true;
      } else if (!(c == '.' || ((c == '-' || c == '+') && i == 0))) {
        digit = false;
        break;
      }
    }
    if (!digit) in_.fail("Decimal is not a decimal number", at);
    return text;
  }

  // One member value or array element of a non-primitive type: a record, after any libraries.
  SlotValue slot(Slot kind, bool inArray) {
    while (true) {
      const std::size_t at = in_.offset();
      const auto record = static_cast<RecordType>(in_.byte("record type"));
      // Library records may stand in front of a nested object; they fill no slot, so the loop
      // reads on.
      if (record == RecordType::BinaryLibrary) {
        library(at);
        continue;
      }
      // Runs before any content is read, so a mistyped record is reported at its type byte.
      if (!slotAccepts(kind, record)) {
        in_.fail(fmt::format("record {} is not allowed here", describe(record)), at);
      }
      switch (record) {
        case RecordType::ObjectNull:
          return {};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!inArray) in_.fail("a null run stands outside an array", at);
          // The 256 form stores its count in one byte, the other in four. A count of zero is
          // refused below, as it would leave the slot unfilled.
          const std::int64_t nulls =
              record == RecordType::ObjectNullMultiple256 ? in_.byte("null count") : in_.count("null count");
          if (nulls == 0) in_.fail("null run of length 0", at);
          return {NrbfValue::null(), nulls};
        }
        case RecordType::MemberReference: {
          const std::int32_t id = objectId("reference id");
          // Noted for the check at the end of run(). The nested objects in the default case skip
          // this, as object() has defined them before it returns.
          references_.emplace_back(id, at);
          return {NrbfValue::reference(id)};
        }
        case RecordType::MemberPrimitiveTyped: {
          const PrimitiveType type = primitiveType("primitive type");
          return {primitive(type)};
        }
        default:
          return {NrbfValue::reference(object(record, at))};
      }
    }
  }

  // Takes `count` elements from the stream's element budget before anything is allocated.
  void spendElements(std::uint64_t count, std::size_t at) {
    // elements_ never exceeds the limit, so the subtraction cannot wrap. The budget is shared by
    // all arrays of the stream: with a limit of 100, arrays of 60 and 50 fail at the second.
    if (count > limits_.maxElements - elements_) {
      in_.fail(fmt::format("arrays hold more than {} elements in all", limits_.maxElements), at);
    }
    elements_ += count;
  }

  std::int32_t singleArray(RecordType record, std::size_t at) {
    const std::int32_t id = objectId("array id");
    const std::int32_t length = in_.count("array length");
    NrbfArray array;
    array.lengths = {length};
    if (record == RecordType::ArraySinglePrimitive) {
      array.elementType = BinaryType::Primitive;
      array.primitiveType = primitiveType("array element type");
    } else {
      // The type decides what each slot may hold: String admits strings, nulls and references,
      // Object any kind of value.
      array.elementType = record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
    elements(array, static_cast<std::uint64_t>(length), at);
    define(id, std::move(array), at);
    return id;
  }

  std::int32_t binaryArray(std::size_t at) {
    const std::int32_t id = objectId("array id");
    const std::size_t shapeAt = in_.offset();
    const std::uint8_t shape = in_.byte("array shape");
    if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
      in_.fail(fmt::format("array shape {} is not a BinaryArray type", shape), shapeAt);
    }
    const auto arrayType = static_cast<BinaryArrayType>(shape);
    const bool rectangular =
        arrayType == BinaryArrayType::Rectangular || arrayType == BinaryArrayType::RectangularOffset;
    const std::size_t rankAt = in_.offset();
    const std::int32_t rank = in_.int32("array rank");
    // Shapes that are not rectangular must have one dimension; a jagged array is a rank 1 array
    // whose elements are arrays. The check also bounds the loops over rank below.
    if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) {
      in_.fail(fmt::format("rank {} does not fit array shape {}", rank, shape), rankAt);
    }
    NrbfArray array;
    std::uint64_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      const std::int32_t length = in_.count("array length");
      array.lengths.push_back(length);
      // Saturates far above any element budget instead of overflowing.
      const std::uint64_t cap = std::uint64_t{1} << 40;
      // Lengths 3 and 4 take the total through 1, 3, 12. Two lengths of 2^31 - 1 end at the cap,
      // since the second step finds the total above cap / length = 512. A zero length makes the
      // total 0 for good, and testing for it first avoids a division by zero.
      total = length == 0 ? 0 : std::min<std::uint64_t>(cap, total > cap / length ? cap : total * length);
    }
    if (arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset ||
        arrayType == BinaryArrayType::RectangularOffset) {
      // All lengths come before all lower bounds, so this cannot be folded into the loop above.
      for (std::int32_t i = 0; i < rank; ++i) array.lowerBounds.push_back(in_.int32("array lower bound"));
    }
    array.elementType = binaryType("array element type");
    TypeInfo info = additionalInfo(array.elementType);
    array.primitiveType = info.primitive;
    array.elementClass = info.className;
    elements(array, total, at);
    define(id, std::move(array), at);
    return id;
  }

  void elements(NrbfArray& array, std::uint64_t count, std::size_t at) {
    spendElements(count, at);
    if (array.elementType == BinaryType::Primitive) {
      // Compares the claimed count with the bytes that could back it before reserving memory: 1000
      // Int32 elements need 4000 bytes left.
      const int size = primitiveSize(array.primitiveType);
      // Variable-size primitives still take at least one byte each.
      if (count * static_cast<std::uint64_t>(std::max(size, 1)) > in_.remaining()) {
        in_.fail(fmt::format("{} {} elements exceed the {} bytes left", count,
                             nrbf::primitiveTypeName(array.primitiveType), in_.remaining()),
                 at);
      }
      array.elements.reserve(count);
      for (std::uint64_t i = 0; i < count; ++i) array.elements.push_back(primitive(array.primitiveType));
      return;
    }
    // The bytes left give no bound here, as one null run of a few bytes can fill many slots; the
    // element budget limits this allocation.
    array.elements.reserve(count);
    const Slot kind = slotFor(array.elementType);
    // A null run can fill several slots, so the loop goes by the size reached and not by records
    // read.
    while (array.elements.size() < count) {
      const std::size_t slotAt = in_.offset();
      const SlotValue value = slot(kind, true);
      // The loop condition keeps the subtraction above zero. With 10 elements and 8 filled, a run
      // of 3 fails against the 2 left.
      if (static_cast<std::uint64_t>(value.nulls) > count - array.elements.size()) {
        in_.fail(fmt::format("null run of {} overruns the array's {} elements", value.nulls, count), slotAt);
      }
      // A single value arrives with nulls at its default of 1, so one insert covers both cases.
      array.elements.insert(array.elements.end(), static_cast<std::size_t>(value.nulls), value.value);
    }
  }

  NrbfGraph graph_;  // before the cursor, which reads the graph's copy of the bytes
  Cursor in_;
  // Refers to the caller's limits, which must outlive the parser; in readNrbf() the Parser lasts
  // for one expression.
  const NrbfLimits& limits_;
  std::size_t rootAt_ = 0;
  std::unordered_map<std::int32_t, std::string_view> libraries_;
  // Keyed by the object id of the describing record, which a ClassWithId quotes as its metadata
  // id.
  std::unordered_map<std::int32_t, ClassMeta> classMeta_;
  // Target id, then the offset of the referring record.
  std::vector<std::pair<std::int32_t, std::size_t>> references_;
  // Elements claimed so far by all arrays together, null slots included.
  std::size_t elements_ = 0;
  // Objects currently open, counting the one being read.
  int depth_ = 0;
};

}  // namespace

// Malformed input and exceeded limits both come back as a failed Result, with no partial graph.
Result<NrbfGraph> readNrbf(std::string_view bytes, const NrbfLimits& limits) {
  try {
    return Parser(bytes, limits).run();
  } catch (const ParseError& error) {
    return Result<NrbfGraph>::failure(fmt::format("{}, at byte {}", error.message, error.offset));
  }
}

}  // namespace rc
