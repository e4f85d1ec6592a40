#pragma once
// Event: an ordered list of listeners, invoked without arguments.
//
//   Event FinishedLevel;                                   // a field of an event hub
//   FinishedLevel.attach(this, &Barricade::DestroyMe);     // a component's operation
//   auto id = FinishedLevel.attach(this, [this] { ... });  // scene wiring
//   FinishedLevel.invoke();                                // every listener, in attachment order
//   FinishedLevel.detach(this, &Barricade::DestroyMe);
//
// An invocation runs over a snapshot of the list taken when it starts: listeners attached during
// it first hear the next invocation, listeners detached during it are skipped, and so is every
// listener whose component was destroyed (such listeners are dropped from the list). Re-entrant
// invocation is allowed and runs its own snapshot.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Event {
 public:
  using ListenerId = std::uint64_t;

  /// Attaches `owner`'s operation `method`; the pair is the key for detach.
  template <class C>
  ListenerId attach(C* owner, void (C::*method)()) {
    return add(owner, keyOf(method), [owner, method] { (owner->*method)(); });
  }
  /// Attaches a callable that lives as long as `owner` (nullptr: no owner, lives with the event).
  ListenerId attach(Component* owner, std::function<void()> callable) {
    return add(owner, {}, std::move(callable));
  }
  /// Detaches the first listener attached with the same owner and operation.
  template <class C>
  void detach(C* owner, void (C::*method)()) {
    removeWhere(static_cast<Component*>(owner), keyOf(method));
  }
  /// Detaches the listener `id` returned by attach.
  void detach(ListenerId id);
  /// Runs every live listener once, in attachment order.
  void invoke();
  /// Live listeners attached now.
  int listenerCount() const;

 private:
  using Key = std::vector<unsigned char>;
  struct Listener {
    ListenerId id;
    bool hasOwner;
    Handle<Component> owner;
    Key key;
    std::function<void()> callable;
    bool removed = false;
  };

  template <class M>
  static Key keyOf(M method) {
    Key key(sizeof(M));
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  ListenerId add(Component* owner, Key key, std::function<void()> callable);
  void removeWhere(Component* owner, const Key& key);
  static bool isLive(const Listener& l);

  std::vector<std::shared_ptr<Listener>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace rc
