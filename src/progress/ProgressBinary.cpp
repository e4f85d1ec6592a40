/*
 * Turns a ProgressData into one .NET binary stream and reads such a stream back. Encoding walks
 * the members twice, through MemberTypes for the root's type list and MemberValues for its values,
 * then writes the lists, their arrays and the skins under the fixed ids that the root and the
 * lists refer to. Decoding parses the whole stream into a graph first, then a ProgressDecoder
 * walks the same members and looks each up by name. The first fault found becomes the failure of
 * the result, so a partly filled record is not handed out.
 */
#include "progress/ProgressBinary.h"

#include <spdlog/fmt/fmt.h>

#include <optional>
#include <vector>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace rc {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

constexpr std::string_view kIntList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// The decoder compares only this prefix, so a list is accepted whatever element type and assembly
// version its full name carries.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1";

// The ids the .NET serialiser gives the objects of a ProgressData: the root first, then the library,
// then each object in the order it is first seen (lists, their arrays, then the skins).
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kIdsListId = 3;
constexpr std::int32_t kSkinsListId = 4;
constexpr std::int32_t kIdsItemsId = 5;
constexpr std::int32_t kSkinsItemsId = 6;
// The skins come last because their number varies: skin i gets id 7 + i, so the third one is 9. A
// further fixed id has to be placed before this one, or it would collide with a skin.
constexpr std::int32_t kFirstSkinId = 7;

// Writes the list object alone; its array follows later under `itemsId`. The values carry no names
// in the stream, so they must be written in the order of `members`.
void listRecord(NrbfWriter& out, std::int32_t id, std::string_view className, const NrbfTypeInfo& items,
                std::int32_t itemsId, std::size_t size, std::int32_t version) {
  const NrbfMemberInfo members[] = {{"_items", items},
                                    {"_size", NrbfTypeInfo::ofPrimitive(PrimitiveType::Int32)},
                                    {"_version", NrbfTypeInfo::ofPrimitive(PrimitiveType::Int32)}};
  out.systemClassWithMembersAndTypes(id, className, members);
  out.reference(itemsId);
  // This is the count of used entries; the capacity shows only as the length of the array record.
  out.int32(static_cast<std::int32_t>(size));
  out.int32(version);
}

void skinRecords(NrbfWriter& out, const SavedList<BoughtSkins>& skins) {
  const NrbfMemberInfo members[] = {{"id", NrbfTypeInfo::ofPrimitive(PrimitiveType::Int32)}};
  for (std::size_t i = 0; i < skins.size(); ++i) {
    const std::int32_t id = kFirstSkinId + static_cast<std::int32_t>(i);
    // The first skin's record spells out the class and its members, and later ones only cite that
    // record's id, so it has to be written first. Skins 1 and 4 give record 7 in full with value
    // 1, then record 8 citing 7 with value 4.
    if (i == 0) {
      out.classWithMembersAndTypes(id, "BoughtSkins", members, kLibraryId);
    } else {
      out.classWithId(id, kFirstSkinId);
    }
    out.int32(skins[i].id);
  }
}

// The root's member types, by the kind of each member: the lists are the base library's generic
// lists of Int32 and of BoughtSkins.
struct MemberTypes {
  std::vector<NrbfMemberInfo>& out;
  const std::string& skinList;

  // The value serves only to choose the overload by its type, so the types written do not depend
  // on the data.
  void operator()(const ProgressMember& m, float) { add(m, NrbfTypeInfo::ofPrimitive(PrimitiveType::Single)); }
  void operator()(const ProgressMember& m, std::int32_t) { add(m, NrbfTypeInfo::ofPrimitive(PrimitiveType::Int32)); }
  // Without this overload a bool would be promoted to int and the flag declared as an Int32.
  void operator()(const ProgressMember& m, bool) { add(m, NrbfTypeInfo::ofPrimitive(PrimitiveType::Boolean)); }
  void operator()(const ProgressMember& m, const SavedList<std::int32_t>&) {
    add(m, NrbfTypeInfo::ofSystemClass(kIntList));
  }
  void operator()(const ProgressMember& m, const SavedList<BoughtSkins>&) {
    add(m, NrbfTypeInfo::ofSystemClass(skinList));
  }
  // Types are appended in visiting order, which is the order in which MemberValues must write the
  // values.
  void add(const ProgressMember& m, NrbfTypeInfo type) { out.push_back({m.name, type}); }
};

// The root's member values; each list is a reference to its own record, written after the root.
struct MemberValues {
  NrbfWriter& out;

  void operator()(const ProgressMember&, float value) { out.single(value); }
  void operator()(const ProgressMember&, std::int32_t value) { out.int32(value); }
  void operator()(const ProgressMember&, bool value) { out.boolean(value); }
  // An empty list is referenced too, never written as null, because its record follows in any
  // case.
  void operator()(const ProgressMember&, const SavedList<std::int32_t>&) { out.reference(kIdsListId); }
  void operator()(const ProgressMember&, const SavedList<BoughtSkins>&) { out.reference(kSkinsListId); }
};

// Reads the members of a ProgressData graph; the first fault is kept and every later read returns
// a default, so the caller checks `error()` once at the end.
class ProgressDecoder {
 public:
  // Graph and root are borrowed, so both must outlive the decoder.
  ProgressDecoder(const NrbfGraph& graph, const NrbfClass& root) : graph_(graph), root_(&root) {}

  std::int32_t int32(const NrbfClass& owner, std::string_view name) {
    const NrbfValue* value = member(owner, name);
    // Null means that the member is missing or that an earlier read failed; either way the fault
    // is already recorded.
    if (!value) return 0;
    if (std::optional<std::int32_t> number = value->asInt32()) return *number;
    fail(fmt::format("{}.{} is not an Int32", owner.name(), name));
    return 0;
  }

  float single(const NrbfClass& owner, std::string_view name) {
    const NrbfValue* value = member(owner, name);
    if (!value) return 0;
    if (std::optional<float> number = value->asSingle()) return *number;
    fail(fmt::format("{}.{} is not a Single", owner.name(), name));
    return 0;
  }

  bool boolean(const NrbfClass& owner, std::string_view name) {
    const NrbfValue* value = member(owner, name);
    if (!value) return false;
    if (std::optional<bool> flag = value->asBoolean()) return *flag;
    fail(fmt::format("{}.{} is not a Boolean", owner.name(), name));
    return false;
  }

  SavedList<std::int32_t> ids(const NrbfClass& root, std::string_view name) {
    return list<std::int32_t>(root, name, [this](const NrbfValue& item) -> std::optional<std::int32_t> {
      // An empty result without a fault drops the entry, while one with a fault also ends the loop
      // in `list`.
      if (item.isNull()) return std::nullopt;
      std::optional<std::int32_t> id = item.asInt32();
      if (!id) fail("an ids entry is not an Int32");
      return id;
    });
  }

  SavedList<BoughtSkins> boughtSkins(const NrbfClass& root, std::string_view name) {
    return list<BoughtSkins>(root, name, [this, name](const NrbfValue& item) -> std::optional<BoughtSkins> {
      if (item.isNull()) return std::nullopt;
      const NrbfClass* skin = graph_.classAt(item);
      if (!skin || skin->name() != "BoughtSkins") {
        fail(fmt::format("a {} entry is not a BoughtSkins", name));
        return std::nullopt;
      }
      // If the id cannot be read this yields a skin with id 0, but the recorded fault then makes
      // decodeProgress reject the whole record.
      return BoughtSkins{int32(*skin, "id")};
    });
  }

  // One member of the root, read by its kind.
  void operator()(const ProgressMember& m, float& out) { out = single(*root_, m.name); }
  void operator()(const ProgressMember& m, std::int32_t& out) { out = int32(*root_, m.name); }
  void operator()(const ProgressMember& m, bool& out) { out = boolean(*root_, m.name); }
  void operator()(const ProgressMember& m, SavedList<std::int32_t>& out) { out = ids(*root_, m.name); }
  void operator()(const ProgressMember& m, SavedList<BoughtSkins>& out) { out = boughtSkins(*root_, m.name); }

  const std::string& error() const { return error_; }

 private:
  const NrbfValue* member(const NrbfClass& owner, std::string_view name) {
    const NrbfValue* value = owner.member(name);
    if (!value) fail(fmt::format("{} has no member {}", owner.name(), name));
    // After any fault even a member that exists is reported as null, which is what turns all later
    // reads into defaults.
    return error_.empty() ? value : nullptr;
  }

  // A generic list: `_items` (an array at least `_size` long), `_size`, `_version`. A null list
  // reads as an empty one. A .NET list may hold null entries: they stand for nothing (no skin
  // owned), so `item` drops them and the rest of the list is kept.
  template <class T, class Item>
  SavedList<T> list(const NrbfClass& root, std::string_view name, Item item) {
    const NrbfValue* value = member(root, name);
    if (!value || value->isNull()) return {};
    const NrbfClass* list = graph_.classAt(*value);
    if (!list || !list->name().starts_with(kListPrefix)) {
      fail(fmt::format("ProgressData.{} is not a generic list", name));
      return {};
    }
    const std::int32_t size = int32(*list, "_size");
    const std::int32_t version = int32(*list, "_version");
    const NrbfValue* itemsValue = member(*list, "_items");
    // One test covers all three reads: had `_size` or `_version` failed, `member` would return
    // null here as well.
    if (!itemsValue) return {};
    const NrbfArray* items = graph_.arrayAt(*itemsValue);
    // Tested before the array check, so that a list of size 0 with a null `_items` reads as empty
    // with capacity 0 and keeps its version.
    if (itemsValue->isNull() && size == 0) return SavedList<T>::restore({}, 0, version);
    if (!items || items->lengths.size() != 1) {
      fail(fmt::format("{}._items is not a one-dimensional array", name));
      return {};
    }
    // The bound keeps the indexing below inside the array: a size of 3 over 4 slots is fine and
    // the last slot is ignored, a size of 5 is refused.
    if (size < 0 || static_cast<std::size_t>(size) > items->elements.size()) {
      fail(fmt::format("{}._size {} does not fit its {} slots", name, size, items->elements.size()));
      return {};
    }
    std::vector<T> entries;
    entries.reserve(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size && error_.empty(); ++i) {
      if (std::optional<T> entry = item(items->elements[i])) entries.push_back(std::move(*entry));
    }
    // The capacity is the array's length, not the number of entries kept, so encoding again writes
    // an array of the same length. With 4 slots, size 3 and one null among the three, the result
    // has 2 entries and capacity 4.
    return SavedList<T>::restore(std::move(entries), static_cast<std::int32_t>(items->elements.size()),
                                 version);
  }

  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  const NrbfGraph& graph_;
  const NrbfClass* root_;
  std::string error_;
};

}  // namespace

std::string encodeProgress(const ProgressData& data, std::string_view library) {
  // The same text goes into the library record and the skin list's type name, so both name one
  // library.
  const std::string display =
      fmt::format("{}, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", library);
  const std::string skinList = fmt::format("{}[[BoughtSkins, {}]]", kListPrefix, display);

  // The root's member list, then its values: the two lists by reference to the records that follow.
  std::vector<NrbfMemberInfo> members;
  // Types and values both go through `visit`, so the n-th type always describes the n-th value.
  ProgressData::visit(MemberTypes{members, skinList}, data);
  NrbfWriter out;
  out.header(kRootId);
  out.library(kLibraryId, display);
  out.classWithMembersAndTypes(kRootId, "ProgressData", members, kLibraryId);
  ProgressData::visit(MemberValues{out}, data);

  listRecord(out, kIdsListId, kIntList, NrbfTypeInfo::ofPrimitiveArray(PrimitiveType::Int32), kIdsItemsId,
             data.ids.size(), data.ids.version());
  listRecord(out, kSkinsListId, skinList, NrbfTypeInfo::ofClass("BoughtSkins[]", kLibraryId), kSkinsItemsId,
             data.boughtSkins.size(), data.boughtSkins.version());

  out.arraySinglePrimitive(kIdsItemsId, data.ids.capacity(), PrimitiveType::Int32);
  for (std::int32_t id : data.ids) out.int32(id);
  // Slots of a primitive array hold plain values and cannot be null, so the unused ones are filled
  // with zeros: ids 3 and 8 with capacity 4 are written as 3, 8, 0, 0.
  for (std::size_t i = data.ids.size(); i < static_cast<std::size_t>(data.ids.capacity()); ++i) out.int32(0);

  const SavedList<BoughtSkins>& skins = data.boughtSkins;
  out.binaryArray(kSkinsItemsId, skins.capacity(), NrbfTypeInfo::ofClass("BoughtSkins", kLibraryId));
  // These refer forward to the records that skinRecords writes next, so both must compute the ids
  // in the same way.
  for (std::size_t i = 0; i < skins.size(); ++i) out.reference(kFirstSkinId + static_cast<std::int32_t>(i));
  // Object slots can be null, so the unused ones become a null run: two skins with capacity 4 give
  // references 7 and 8, then two nulls.
  out.nulls(skins.capacity() - static_cast<std::int32_t>(skins.size()));
  skinRecords(out, skins);
  out.messageEnd();
  return out.take();
}

Result<ProgressData> decodeProgress(std::string_view bytes) {
  // `root` and the decoder point into this graph, so it has to stay alive until the members are
  // read.
  Result<NrbfGraph> graph = readNrbf(bytes);
  if (!graph) return Result<ProgressData>::failure(graph.error());
  const NrbfClass* root = graph.value().root();
  if (!root) return Result<ProgressData>::failure("the root object is not a class instance");
  if (root->name() != "ProgressData") {
    return Result<ProgressData>::failure(
        fmt::format("the root object is a {}, not a ProgressData", root->name()));
  }
  ProgressDecoder in(graph.value(), *root);
  ProgressData data;
  // The decoder is passed as an lvalue and bound by reference, so faults met during the walk are
  // in `in` for the check below.
  ProgressData::visit(in, data);
  if (!in.error().empty()) return Result<ProgressData>::failure(in.error());
  return data;
}

}  // namespace rc
