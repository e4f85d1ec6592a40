/*
 * Feeds byte streams to readNrbf and checks either the object graph it returns or the text of its
 * error. Well-formed streams come mostly from NrbfWriter, while Bytes spells out records by hand
 * where a test needs exact or malformed bytes. The graph from mixedGraph() serves twice: once read
 * whole, and once cut at every length to show that no prefix passes. The malformed streams form a
 * table that one test walks, and the nesting helper probes both sides of the depth limit.
 */
#include <gtest/gtest.h>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace rc {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

// Written into the streams and compared with the library name the reader resolves for the root
// class.
constexpr std::string_view kLibrary = "Other.Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";

// Appends raw bytes where the writer has no method (hostile or unusual records).
struct Bytes {
  // Holds raw bytes, zeros included. Each method appends and returns the object itself, so a
  // record can be written as one chain.
  std::string out;
  // Takes an int and keeps its low byte, so values such as 0x80 need no cast at the call.
  Bytes& u8(int v) {
    out.push_back(static_cast<char>(v));
    return *this;
  }
  // Goes through the writer so that the byte order is the format's own, least significant byte
  // first.
  Bytes& i32(std::int32_t v) {
    NrbfWriter w;
    w.int32(v);
    out += w.bytes();
    return *this;
  }
  // Writes the length as a single byte, which is right only below 128 bytes: in this format a set
  // high bit means that the length continues in the next byte.
  Bytes& str(std::string_view s) {
    out.push_back(static_cast<char>(s.size()));
    out += s;
    return *this;
  }
  // Adds no length. A literal with zero bytes inside must come as a string_view with an explicit
  // size, or it would end at the first zero.
  Bytes& add(std::string_view more) {
    out += more;
    return *this;
  }
};

// The header takes 17 bytes: a record type byte and four 32-bit numbers, the root id first. The
// offsets expected in the error table count on this.
std::string header(std::int32_t root = 1) {
  NrbfWriter w;
  w.header(root);
  return w.take();
}

// A graph of the kinds other runtimes write: the root holds an inline class, a forward reference to
// a later array, a string, a boxed Int32 in an Object member and a null; a library record appears
// between member values; the array mixes a backward reference, ClassWithId entries and all three
// null-run records.
std::string mixedGraph() {
  const NrbfMemberInfo pointMembers[] = {{"x", NrbfTypeInfo::ofPrimitive(PrimitiveType::Int32)}};
  // The values written after the root's class record must follow this member order, because
  // primitives such as `score` and `flag` carry no tag of their own.
  const NrbfMemberInfo rootMembers[] = {
      {"score", NrbfTypeInfo::ofPrimitive(PrimitiveType::Single)},
      {"point", NrbfTypeInfo::ofClass("Point", 3)},
      {"items", {BinaryType::ObjectArray, {}, {}, 0}},
      {"title", {BinaryType::String, {}, {}, 0}},
      {"boxed", {BinaryType::Object, {}, {}, 0}},
      {"nothing", {BinaryType::Object, {}, {}, 0}},
      {"flag", NrbfTypeInfo::ofPrimitive(PrimitiveType::Boolean)},
  };
  NrbfWriter w;
  w.header(10);
  w.library(3, kLibrary);
  w.classWithMembersAndTypes(10, "Root", rootMembers, 3);
  w.single(2.5f);
  // Library 4 is defined between two member values, just before its first use. The member table
  // announced Point under library 3, but the class record names 4, and the test expects the
  // record's library to win.
  w.library(4, "Second, Version=0.0.0.0");
  w.classWithMembersAndTypes(11, "Point", pointMembers, 4);
  w.int32(-7);
  // Array 20 appears only after the root is complete, so the reader can't resolve this id when it
  // meets it.
  w.reference(20);
  w.string(12, "hello");
  w.boxedInt32(99);
  w.nulls(1);
  w.boolean(true);
  // The terms are the entries below in order: a reference, a ClassWithId object, a single null, a
  // run of 3, a run of 300 and a last reference, 307 in all. The length must match or the stream
  // is malformed.
  w.arraySingleObject(20, 1 + 1 + 1 + 3 + 300 + 1);
  w.reference(11);
  // Object 21 borrows the layout of object 11, so only its member value, the 5, follows.
  w.classWithId(21, 11);
  w.int32(5);
  w.nulls(1);
  w.nulls(3);
  // 300 doesn't fit the one-byte count that a run of 3 can use, so this takes the record with a
  // 32-bit count.
  w.nulls(300);
  // Points back at the root, which makes the graph cyclic.
  w.reference(10);
  w.messageEnd();
  return w.take();
}

TEST(NrbfReader, ReadsInlineObjectsReferencesLibrariesAndNullRunsOfAnyOrder) {
  const Result<NrbfGraph> result = readNrbf(mixedGraph());
  ASSERT_TRUE(result) << result.error();
  const NrbfGraph& graph = result.value();
  const NrbfClass* root = graph.root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Root");
  EXPECT_EQ(root->layout->library, kLibrary);
  // Exact comparison works because 2.5 has an exact binary form.
  EXPECT_EQ(root->member("score")->asSingle(), 2.5f);
  EXPECT_EQ(root->member("flag")->asBoolean(), true);
  EXPECT_EQ(root->member("boxed")->asInt32(), 99);
  EXPECT_TRUE(root->member("nothing")->isNull());
  EXPECT_EQ(root->member("missing"), nullptr);
  EXPECT_EQ(graph.stringAt(*root->member("title"))->value, "hello");

  const NrbfClass* point = graph.classAt(*root->member("point"));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->layout->library, "Second, Version=0.0.0.0");
  EXPECT_EQ(point->member("x")->asInt32(), -7);

  const NrbfArray* items = graph.arrayAt(*root->member("items"));
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->elements.size(), 307u);
  // Comparing pointers shows that the reference leads to the very object read inline, not to a
  // copy.
  EXPECT_EQ(graph.classAt(items->elements[0]), point);
  const NrbfClass* second = graph.classAt(items->elements[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name(), "Point");
  EXPECT_EQ(second->member("x")->asInt32(), 5);
  // The nulls cover 1 + 3 + 300 = 304 entries, at indexes 2 to 305.
  for (std::size_t i = 2; i < 306; ++i) EXPECT_TRUE(items->elements[i].isNull()) << i;
  EXPECT_EQ(graph.classAt(items->elements[306]), root);
}

TEST(NrbfReader, ReadsEveryPrimitiveAndArrayShape) {
  // A 2 x 3 rectangular Int16 array with lower bounds, a string array, and Char/Decimal/Int64 values.
  Bytes b;
  b.add(header(1));
  // In order: record type, id 1, the shape with lower bounds, rank 2, lengths 2 and 3, lower
  // bounds -1 and 1, then the element type, primitive Int16.
  b.u8(7).i32(1).u8(5).i32(2).i32(2).i32(3).i32(-1).i32(1).u8(0).u8(7);
  // Each element is two bytes, low byte first, so element 5 is 05 80, or 0x8005. The set top bit
  // makes the values negative, which shows below that bits() returns the 16 bits without sign
  // extension.
  for (int i = 0; i < 6; ++i) b.u8(i).u8(0x80);
  // The explicit size of 9 keeps the zero bytes of the id and the length.
  b.add(std::string_view("\x11\x02\x00\x00\x00\x02\x00\x00\x00", 9));
  b.u8(6).i32(3).str("a").u8(10);
  b.add(std::string_view("\x10\x04\x00\x00\x00\x03\x00\x00\x00", 9));
  // The character é takes two bytes in UTF-8, yet it must come back as the single code 0xE9.
  b.u8(8).u8(3).add("\xc3\xa9");
  b.u8(8).u8(5).str("-12.50");
  // Two 32-bit values of -1 set all 64 bits of one Int64.
  b.u8(8).u8(9).i32(-1).i32(-1);
  b.u8(11);
  const Result<NrbfGraph> result = readNrbf(b.out);
  ASSERT_TRUE(result) << result.error();
  const NrbfGraph& graph = result.value();

  // A reference value built by hand looks an object up by id, which reaches arrays that no class
  // member points to.
  const NrbfArray* matrix = graph.arrayAt(NrbfValue::reference(1));
  ASSERT_NE(matrix, nullptr);
  EXPECT_EQ(matrix->lengths, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(matrix->lowerBounds, (std::vector<std::int32_t>{-1, 1}));
  ASSERT_EQ(matrix->elements.size(), 6u);
  EXPECT_EQ(matrix->elements[5].bits(), 0x8005u);

  const NrbfArray* strings = graph.arrayAt(NrbfValue::reference(2));
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(graph.stringAt(strings->elements[0])->value, "a");
  EXPECT_TRUE(strings->elements[1].isNull());

  const NrbfArray* boxes = graph.arrayAt(NrbfValue::reference(4));
  ASSERT_NE(boxes, nullptr);
  EXPECT_EQ(boxes->elements[0].primitiveType(), PrimitiveType::Char);
  EXPECT_EQ(boxes->elements[0].bits(), 0xE9u);
  // A Decimal travels as text, so its value holds only an index into the graph's `decimals`, where
  // the text is kept unchanged.
  EXPECT_EQ(graph.decimals.at(boxes->elements[1].bits()), "-12.50");
  EXPECT_EQ(boxes->elements[2].bits(), ~std::uint64_t{0});
}

TEST(NrbfReader, RejectsEveryTruncationOfAValidStreamWithAnOffset) {
  const std::string whole = mixedGraph();
  // Stops one byte short of the whole stream, so the last prefix lacks only the message end and
  // must still be refused.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const Result<NrbfGraph> result = readNrbf(std::string_view(whole).substr(0, length));
    ASSERT_FALSE(result) << "prefix of " << length << " bytes was accepted";
    EXPECT_NE(result.error().find("at byte"), std::string::npos) << result.error();
  }
}

// A class with one member of `type` whose value record is `value`; root id 1, library 2.
std::string oneMember(const NrbfTypeInfo& type, std::string_view value) {
  const NrbfMemberInfo members[] = {{"m", type}};
  NrbfWriter w;
  w.header(1);
  w.library(2, kLibrary);
  w.classWithMembersAndTypes(1, "C", members, 2);
  // The closing byte is the message end record, so a stream with a bad value is otherwise
  // complete.
  return w.take() + std::string(value) + "\x0b";
}

const NrbfTypeInfo kObject{BinaryType::Object, {}, {}, 0};

// `error` is a part of the expected message, with the offset included only where the table pins
// it. `bytes` is a std::string because the streams contain zeros.
struct BadStream {
  const char* name;
  std::string bytes;
  const char* error;
};

// Each node's only member holds the next node's class record inline, so the reader goes one level
// deeper per node; the innermost member is null. Ids run from 1 to `depth`, with the root
// outermost.
std::string nestedInline(int depth) {
  const NrbfMemberInfo members[] = {{"next", kObject}};
  NrbfWriter w;
  w.header(1);
  w.library(2, kLibrary);
  for (int i = 1; i <= depth; ++i) w.classWithMembersAndTypes(i, "Node", members, 2);
  w.nulls(1);
  w.messageEnd();
  return w.take();
}

// Several entries claim huge sizes in few bytes. A null run can fill 2^31 - 1 array entries from
// five bytes, so comparing with the bytes left can't catch it, and the total element budget must.
// The Int32 array asks for 524288 elements, under that budget, so it reaches the check against the
// bytes left. The three rectangular lengths multiply to about 2^93, which must be refused rather
// than wrap around 64 bits.
std::vector<BadStream> badStreams() {
  // Bodies start at byte 17, after this header. In the duplicate id case the first string record
  // takes 1 + 4 + 1 + 1 = 7 bytes, so the second starts at byte 24, the offset its message names.
  // The string length cases fail at byte 22 or after, past the type byte and the id.
  const std::string h = header(1);
  return {
      {"empty", "", "stream ends inside stream header (1 bytes needed, 0 left), at byte 0"},
      {"not a header", "\x05",
       "stream starts with record ClassWithMembersAndTypes (5), not the stream header"},
      {"wrong version", Bytes{}.u8(0).i32(1).i32(-1).i32(2).i32(0).out,
       "format version 2.0 is not 1.0, at byte 9"},
      {"hostile string length", Bytes{}.add(h).u8(6).i32(1).add("\xff\xff\xff\xff\x07").out,
       "length 2147483647 of string value exceeds the 0 bytes left, at byte 22"},
      {"string length over 2^31", Bytes{}.add(h).u8(6).i32(1).add("\xff\xff\xff\xff\x7f").out,
       "length of string value exceeds 2^31 - 1"},
      {"hostile primitive array length", Bytes{}.add(h).u8(15).i32(1).i32(1 << 19).u8(8).out,
       "524288 Int32 elements exceed the 0 bytes left, at byte 17"},
      {"array over the element budget",
       Bytes{}.add(h).u8(16).i32(1).i32(0x7fffffff).u8(14).i32(0x7fffffff).out,
       "arrays hold more than 1048576 elements in all, at byte 17"},
      {"rectangular array overflowing",
       Bytes{}.add(h).u8(7).i32(1).u8(2).i32(3).i32(0x7fffffff).i32(0x7fffffff).i32(0x7fffffff).u8(2).out,
       "arrays hold more than"},
      {"negative array length", Bytes{}.add(h).u8(16).i32(1).i32(-1).out,
       "array length is negative (-1), at byte 22"},
      {"null run overrunning its array", Bytes{}.add(h).u8(16).i32(1).i32(2).u8(13).u8(3).u8(11).out,
       "null run of 3 overruns the array's 2 elements, at byte 26"},
      {"null run of zero", Bytes{}.add(h).u8(16).i32(1).i32(2).u8(13).u8(0).out, "null run of length 0"},
      {"null run in a member", oneMember(kObject, "\x0d\x02"), "a null run stands outside an array"},
      {"dangling reference", oneMember(kObject, Bytes{}.u8(9).i32(5).out),
       "reference to object 5 that is never defined"},
      {"root never defined", Bytes{}.add(header(9)).u8(6).i32(1).str("x").u8(11).out,
       "root object 9 is never defined, at byte 1"},
      {"duplicate object id", Bytes{}.add(h).u8(6).i32(1).str("a").u8(6).i32(1).str("b").u8(11).out,
       "object id 1 defined twice, at byte 24"},
      {"object id zero", Bytes{}.add(h).u8(6).i32(0).str("a").out, "string id is 0"},
      {"duplicate library", Bytes{}.add(h).u8(12).i32(2).str("a").u8(12).i32(2).str("b").out,
       "library id 2 defined twice"},
      {"undefined library", Bytes{}.add(h).u8(5).i32(1).str("C").i32(0).i32(7).out,
       "library 7 is not defined before its use"},
      {"unknown metadata", Bytes{}.add(h).u8(1).i32(1).i32(4).out,
       "ClassWithId refers to class record 4 that was not read before"},
      {"hostile member count", Bytes{}.add(h).u8(4).i32(1).str("C").i32(0x7fffffff).out,
       "member count 2147483647 exceeds the"},
      {"bad binary type", Bytes{}.add(h).u8(4).i32(1).str("C").i32(1).str("m").u8(9).out,
       "member type 9 is not a binary type"},
      {"bad primitive type", oneMember(NrbfTypeInfo::ofPrimitive(PrimitiveType::String), "x"),
       "primitive type 18 is not a primitive value type"},
      {"boolean neither 0 nor 1", oneMember(NrbfTypeInfo::ofPrimitive(PrimitiveType::Boolean), "\x02"),
       "Boolean byte 2 is neither 0 nor 1"},
      {"class record in a string member",
       oneMember({BinaryType::String, {}, {}, 0}, Bytes{}.u8(4).i32(5).str("S").i32(0).out),
       "record SystemClassWithMembersAndTypes (4) is not allowed here"},
      {"invalid UTF-8 char", Bytes{}.add(h).u8(15).i32(1).i32(1).u8(3).u8(0xff).out,
       "Char starts with byte 0xff"},
      {"decimal that is no number", Bytes{}.add(h).u8(15).i32(1).i32(1).u8(5).str("1e5").out,
       "Decimal is not a decimal number"},
      {"bad array shape", Bytes{}.add(h).u8(7).i32(1).u8(6).out, "array shape 6 is not a BinaryArray type"},
      {"single array of rank 2", Bytes{}.add(h).u8(7).i32(1).u8(0).i32(2).out,
       "rank 2 does not fit array shape 0"},
      {"remoting record", Bytes{}.add(h).u8(21).out, "record MethodCall (21) may not stand at the top level"},
      {"unknown record", Bytes{}.add(h).u8(0x42).out, "record unknown (66) may not stand at the top level"},
      {"bytes after the end", Bytes{}.add(h).u8(6).i32(1).str("a").u8(11).u8(0).out,
       "1 bytes follow the message end"},
      {"nesting beyond the depth limit", nestedInline(100), "records nested deeper than 64"},
  };
}

TEST(NrbfReader, RejectsMalformedAndHostileStreamsNamingTheFault) {
  for (const BadStream& bad : badStreams()) {
    const Result<NrbfGraph> result = readNrbf(bad.bytes);
    ASSERT_FALSE(result) << bad.name;
    // Searches for a substring, so a message may say more than the table lists.
    EXPECT_NE(result.error().find(bad.error), std::string::npos) << bad.name << ": " << result.error();
  }
}

// Marks the accepted side of the limit: 64 nested records, the root counted as the first, are
// still read, while the table's 100 are refused. The innermost null adds no object, so the count
// stays 64.
TEST(NrbfReader, AcceptsNestingUpToTheDepthLimit) {
  const Result<NrbfGraph> result = readNrbf(nestedInline(64));
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result.value().objects.size(), 64u);
}

}  // namespace
}  // namespace rc
