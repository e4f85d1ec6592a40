#pragma once
// GameObject: a named, tagged node of the scene that carries components and children.
//
//   GameObject& level = createObject("level_m");
//   GameObject& piece = level.addChild("piece");
//   auto& path = piece.addComponent<PathCreator>();
//   piece.setTag("coin");
//   if (auto* c = piece.getComponent<PathCreator>()) ...
//   destroy(piece);                               // at the end of the frame
//
// Objects are created by createObject/instantiate (World.h), never with new. The hierarchy owns
// children; a destroyed object is freed at the end of the frame with its whole subtree.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace rc {

class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  /// Layers an object can be on: 0 (every object's at first) to kLayerCount - 1.
  static constexpr int kLayerCount = 32;
  /// The object's physics layer; which layers never meet is the PhysicsWorld's to say. Each
  /// object has its own: children do not take their parent's.
  int layer() const { return layer_; }
  /// Puts the object on a layer; a value outside 0..kLayerCount - 1 is refused with a warning.
  void setLayer(int layer);

  /// The object's own active flag.
  bool activeSelf() const { return active_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const;
  /// Activates or deactivates; components get onEnable/onDisable (and awake on first activation).
  void setActive(bool active);
  /// True once destroy() was called on it or an ancestor.
  bool isDestroyed() const { return destroyed_; }
  /// True when the object belongs to the running scene (not inside a template's build).
  bool isLive() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }

  /// Adds a component of type T, constructed with `args`. On a live, active object its awake and
  /// onEnable run during the call; inside a build they wait for the build to finish.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attachComponent(std::move(owned), ComponentType::keyOf<T>());
    return ref;
  }
  /// First component of type T (or derived), or nullptr. Destroyed components are not found.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* found = ComponentType::as<T>(*c, c->type_)) return found;
    }
    return nullptr;
  }
  /// Every component of type T on this object.
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* found = ComponentType::as<T>(*c, c->type_)) out.push_back(found);
    }
    return out;
  }
  /// First component of type T on this object or a descendant (depth first), or nullptr.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy()) {
      if (T* own = getComponent<T>()) return own;
    }
    for (const auto& child : children_) {
      if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  /// Every component of type T on this object and its descendants, depth first.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }

  /// Creates a new child object (empty, active) under this one.
  GameObject& addChild(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parent() const { return parent_; }

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  Handle<GameObject> handle() { return Handle<GameObject>(this); }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf()) return;
    for (T* c : getComponents<T>()) out.push_back(c);
    for (const auto& child : children_) child->collectInChildren<T>(out, includeInactive);
  }
  void attachComponent(std::unique_ptr<Component> component, ComponentType::Key type);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  bool active_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;  // survives scene loads (roots only)
  bool detached_ = false;    // a root being built by a template, not yet in the scene
};

}  // namespace rc
