#pragma once
// A growable list that keeps what the save file records about a list besides its entries: its
// capacity (grown 4, 8, 16, ... like the .NET list the file format comes from) and its change
// counter. Both are written to the save file, so a list read back and written again gives the
// same bytes.
//
//   rc::SavedList<rc::BoughtSkins> owned;
//   owned.add({1});                        // size 1, capacity 4, version 1
//   for (const rc::BoughtSkins& skin : owned) use(skin.id);

#include <cassert>
#include <cstdint>
#include <vector>

namespace rc {

template <class T>
class SavedList {
 public:
  SavedList() = default;

  /// A list as a save file holds it; `capacity` is at least the number of entries.
  static SavedList restore(std::vector<T> items, std::int32_t capacity, std::int32_t version) {
    assert(capacity >= 0 && static_cast<std::size_t>(capacity) >= items.size());
    SavedList list;
    list.items_ = std::move(items);
    list.capacity_ = capacity;
    list.version_ = version;
    return list;
  }

  /// Appends `item`, doubling the capacity when full (4 first), and counts one change.
  void add(T item) {
    if (static_cast<std::int64_t>(items_.size()) == capacity_) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
    items_.push_back(std::move(item));
    version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u);  // wraps like .NET
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const T& operator[](std::size_t index) const { return items_[index]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  /// Slots reserved for entries; the save file writes this many.
  std::int32_t capacity() const { return capacity_; }
  /// Changes made to the list since it was created.
  std::int32_t version() const { return version_; }

  bool operator==(const SavedList&) const = default;

 private:
  std::vector<T> items_;
  std::int32_t capacity_ = 0;
  std::int32_t version_ = 0;
};

}  // namespace rc
