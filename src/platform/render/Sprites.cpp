/*
 * Finds UI pictures by name, running a registered maker only when its picture is first asked for
 * and warning once per missing name.
 */
#include "platform/render/Sprites.h"

#include <utility>

#include "platform/log/Log.h"

namespace rc {

void Sprites::add(const std::string& name, std::shared_ptr<const Texture> picture) {
  pictures_[name] = {std::move(picture), nullptr};
}

void Sprites::addMade(const std::string& name, Maker make) { pictures_[name] = {nullptr, std::move(make)}; }

const Texture* Sprites::find(std::string_view name) const {
  auto found = pictures_.find(std::string(name));
  if (found != pictures_.end()) {
    Entry& entry = found->second;
    // The exchange empties make before the call, so a maker that returns null is not run again.
    if (entry.make) entry.picture = std::exchange(entry.make, nullptr)();
    if (entry.picture) return entry.picture.get();
  }
  if (warned_.emplace(name).second) log::warn("UI: no picture called \"{}\"; drawing its colour", name);
  return nullptr;
}

}  // namespace rc
