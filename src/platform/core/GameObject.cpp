/*
 * Turns changes to a scene node's active flag and component list into lifecycle callbacks run
 * through the World. While awakening is deferred or the root is detached, setActive and
 * attachComponent only record the new state. Effective activity is found by walking up the
 * parents, so no cached copy can go stale.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"
#include "platform/core/internal/WorldImpl.h"
#include "platform/log/Log.h"

namespace rc {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Cleared first, so handles to this object already give null while its children and components
  // are destructed.
  life_->alive = false;
  // Children first, then own components: matches the order in which onDestroy ran.
  children_.clear();
  components_.clear();
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    log::warn("setLayer({}) of '{}' refused: layers are 0 to {}", layer, name_, kLayerCount - 1);
    return;
  }
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

bool GameObject::isLive() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return !root->detached_;
}

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  // Read before the flag flips: under an inactive parent both readings are false, so no callbacks
  // run.
  const bool wasActive = activeInHierarchy();
  active_ = active;
  if (destroyed_ || !isLive() || world_.impl_->deferAwake()) return;
  if (!wasActive && activeInHierarchy()) {
    world_.impl_->awakenTree(*this);
  } else if (wasActive && !activeInHierarchy()) {
    world_.impl_->disableTree(*this, true);
  }
}


GameObject& GameObject::addChild(std::string name) {
  auto child = std::make_unique<GameObject>(world_, std::move(name));
  child->parent_ = this;
  GameObject& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

void GameObject::attachComponent(std::unique_ptr<Component> component, ComponentType::Key type) {
  Component& c = *component;
  c.object_ = this;
  c.type_ = type;
  components_.push_back(std::move(component));
  world_.impl_->registerComponent(c);
  if (destroyed_) {
    c.destroyed_ = true;
    return;
  }
  if (!world_.impl_->deferAwake() && isLive() && activeInHierarchy()) {
    c.awoken_ = true;
    c.awake();
    // awake() may have disabled, destroyed or deactivated the component, or already led to its
    // onEnable, so everything is checked again.
    if (c.enabled_ && !c.destroyed_ && !c.enableCalled_ && activeInHierarchy()) {
      c.enableCalled_ = true;
      world_.impl_->queueStart(c);
      c.onEnable();
    }
  }
}

}  // namespace rc
