#pragma once
// The object graph read from an MS-NRBF stream: every object by its id, and the root.
//
//   rc::Result<rc::NrbfGraph> graph = rc::readNrbf(bytes);
//   const rc::NrbfClass* root = graph ? graph.value().root() : nullptr;
//   if (root && root->name() == "ProgressData") {
//     const rc::NrbfValue* ids = root->member("ids");
//     const rc::NrbfClass* list = ids ? graph.value().classAt(*ids) : nullptr;
//   }
//
// Classes are matched by name; the library a class names is kept but never needed to find it.
// Every reference in a graph the reader returns resolves to an object of the graph. The graph owns
// a copy of the stream's bytes and every text in it (names, strings) is a view into that copy, so a
// graph can be moved but not copied.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/serial/NrbfTypes.h"
#include "platform/serial/NrbfValue.h"

namespace rc {

/// The shape of a class as its record describes it; shared by every instance of that record.
struct NrbfClassLayout {
  std::string_view name;     ///< Full class name, e.g. "System.Collections.Generic.List`1[[...]]".
  std::string_view library;  ///< The library's display name; empty for system classes.
  std::vector<std::string_view> memberNames;  ///< In the stream's order.
};

/// One class instance: its layout and one value per member, in the layout's order.
struct NrbfClass {
  const NrbfClassLayout* layout = nullptr;  ///< Owned by the graph.
  std::vector<NrbfValue> values;

  std::string_view name() const { return layout->name; }
  /// The value of the member called `name`, or nullptr when the class has no such member.
  const NrbfValue* member(std::string_view name) const;
};

/// One array of any rank, its elements flattened in row-major order.
struct NrbfArray {
  std::vector<std::int32_t> lengths;      ///< One per dimension.
  std::vector<std::int32_t> lowerBounds;  ///< Empty unless the record gives them.
  nrbf::BinaryType elementType = nrbf::BinaryType::Object;
  nrbf::PrimitiveType primitiveType = nrbf::PrimitiveType::Null;  ///< For primitive elements.
  std::string_view elementClass;  ///< Class name for SystemClass / Class elements.
  std::vector<NrbfValue> elements;
};

/// A string object (BinaryObjectString).
struct NrbfString {
  std::string_view value;
};

using NrbfObject = std::variant<NrbfClass, NrbfArray, NrbfString>;

/// Every object of one stream, by id, and the root's id.
struct NrbfGraph {
  NrbfGraph() = default;
  NrbfGraph(NrbfGraph&&) = default;
  NrbfGraph& operator=(NrbfGraph&&) = default;
  NrbfGraph(const NrbfGraph&) = delete;
  NrbfGraph& operator=(const NrbfGraph&) = delete;

  std::int32_t rootId = 0;
  std::unordered_map<std::int32_t, NrbfObject> objects;
  std::vector<std::string_view> decimals;  ///< Texts of the Decimal primitives, indexed by their bits.
  std::deque<NrbfClassLayout> layouts;     ///< Every class record's layout (stable addresses).

  /// Keeps a copy of `bytes` for the views of the graph and returns a view of that copy.
  std::string_view adoptBytes(std::string_view bytes) {
    bytes_.assign(bytes.begin(), bytes.end());
    return {bytes_.data(), bytes_.size()};
  }

  /// The root object when it is a class instance, else nullptr.
  const NrbfClass* root() const;
  /// The class instance `value` refers to; nullptr when it is null, a primitive or another kind.
  const NrbfClass* classAt(const NrbfValue& value) const;
  /// The array `value` refers to; nullptr otherwise.
  const NrbfArray* arrayAt(const NrbfValue& value) const;
  /// The string `value` refers to; nullptr otherwise.
  const NrbfString* stringAt(const NrbfValue& value) const;

 private:
  std::vector<char> bytes_;  // a vector, not a string: moving it keeps the views valid
};

}  // namespace rc
