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
  if (found != pictures_.end() && found->second.make) {
    found->second.picture = std::exchange(found->second.make, nullptr)();
  }
  if (found != pictures_.end() && found->second.picture) return found->second.picture.get();
  if (warned_.emplace(name).second) log::warn("UI: no picture called \"{}\"; drawing its colour", name);
  return nullptr;
}

}  // namespace rc
