#pragma once
// Handles: references that survive frames safely.
//
//   Handle<TrainController> train = &trainComponent;   // any GameObject or Component
//   if (TrainController* t = train.get()) t->StopTrain();
//   train.isValid();                                   // false once the target is freed
//
// Every GameObject and Component owns a small life token; a handle keeps the token and the
// pointer, and resolves to nullptr once the target has been freed (end-of-frame destruction,
// destroyImmediate, a scene load). Hold handles, never raw pointers, across frames.

#include <memory>
#include <type_traits>

namespace rc {

/// Shared between an object and every handle to it; `alive` turns false when the object is freed.
struct LifeToken {
  bool alive = true;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  /// A handle to `target` (may be null). T must expose `lifeToken()`.
  Handle(T* target) : ptr_(target), life_(target ? target->lifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  /// The target, or nullptr once it was freed.
  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  bool isValid() const { return get() != nullptr; }
  explicit operator bool() const { return isValid(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<const LifeToken> life_;
};

}  // namespace rc
