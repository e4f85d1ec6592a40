/*
 * Stores listeners as shared records, so an invocation can walk its own copy of the list while
 * handlers attach, detach or invoke again. Detaching sets a flag on the record before erasing it,
 * and isLive reads that flag just before each call.
 */
#include "platform/core/Event.h"

#include <algorithm>

namespace rc {

Event::ListenerId Event::add(Component* owner, Key key, std::function<void()> callable) {
  auto l = std::make_shared<Listener>();
  l->id = nextId_++;
  // Kept apart from the handle: a null handle alone could not tell a listener without owner, which
  // stays live, from one whose owner is gone.
  l->hasOwner = owner != nullptr;
  l->owner = Handle<Component>(owner);
  l->key = std::move(key);
  l->callable = std::move(callable);
  listeners_.push_back(std::move(l));
  return listeners_.back()->id;
}

bool Event::isLive(const Listener& l) {
  if (l.removed) return false;
  if (!l.hasOwner) return true;
  const Component* owner = l.owner.get();
  return owner && !owner->isDestroyed();
}

void Event::removeWhere(Component* owner, const Key& key) {
  for (auto& l : listeners_) {
    if (!l->removed && l->hasOwner && l->owner.get() == owner && l->key == key) {
      l->removed = true;
      // One match per call: a method attached twice and detached once is still called once.
      break;
    }
  }
  std::erase_if(listeners_, [](const auto& l) { return l->removed; });
}

void Event::detach(ListenerId id) {
  for (auto& l : listeners_) {
    if (l->id == id) l->removed = true;
  }
  std::erase_if(listeners_, [](const auto& l) { return l->removed; });
}

void Event::invoke() {
  const std::vector<std::shared_ptr<Listener>> snapshot = listeners_;
  for (const auto& l : snapshot) {
    if (isLive(*l)) l->callable();
  }
  // Listeners of destroyed components are dropped for good.
  std::erase_if(listeners_, [](const auto& l) { return !isLive(*l); });
}

int Event::listenerCount() const {
  return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(),
                                        [](const auto& l) { return isLive(*l); }));
}

}  // namespace rc
