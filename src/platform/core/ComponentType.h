#pragma once
// ComponentType: the lookup of components by type (GameObject::getComponent<T> and its kin)
// without a dynamic_cast for every component it passes.
//
//   const ComponentType::Key spinnerKey = ComponentType::keyOf<Spinner>();   // one per class
//   if (Spinner* s = ComponentType::as<Spinner>(component, key)) s->setEnabled(false);
//
// Each class has a key, the address of a variable of its own. A component added as T carries T's
// key, so a lookup of exactly T is a comparison of two addresses; whether a class derives from the
// looked-up one is asked of dynamic_cast once per pair of classes (and thread) and remembered, so a
// mismatch, the common case of a walk over a scene, costs a hash lookup. Should one class ever
// carry two keys (a build that does not merge them across shared libraries), the remembered
// answers still hold, as each is dynamic_cast's own.

#include <unordered_map>

namespace rc {

class Component;

namespace ComponentType {

using Key = const void*;

template <class T>
struct Tag {
  static constexpr char id = 0;
};

/// The key of class T.
template <class T>
Key keyOf() {
  return &Tag<T>::id;
}

/// `component`, whose own class has key `concrete`, as a T; null when it is not one.
template <class T>
T* as(Component& component, Key concrete) {
  if (concrete == keyOf<T>()) return static_cast<T*>(&component);
  thread_local std::unordered_map<Key, bool> derives;
  auto known = derives.find(concrete);
  if (known != derives.end()) return known->second ? dynamic_cast<T*>(&component) : nullptr;
  T* cast = dynamic_cast<T*>(&component);
  derives.emplace(concrete, cast != nullptr);
  return cast;
}

}  // namespace ComponentType
}  // namespace rc
