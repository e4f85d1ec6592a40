#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace rc {
namespace {

World* gCurrent = nullptr;

// A frame of exactly n fixed steps must run n steps despite rounding in the accumulator.
constexpr double kStepEpsilon = 1e-9;

template <class T>
void compactHandles(std::vector<Handle<T>>& list) {
  std::erase_if(list, [](const Handle<T>& h) { return !h.isValid(); });
}

}  // namespace

World::World(const WorldDef& def) : def_(def), previous_(gCurrent) {
  gCurrent = this;
  Random::seed(def.seed);
}

World::~World() {
  unloadScene(false);
  systems_.clear();
  gCurrent = previous_;
}

World* World::current() { return gCurrent; }

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& World::createObject(std::string name, GameObject* parent) {
  if (parent) return parent->addChild(std::move(name));
  roots_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *roots_.back();
  if (deferAwake()) pendingAwake_.push_back(object.handle());
  return object;
}

GameObject* World::instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
  GameObject* object = buildCopy(tmpl, parent);
  if (!object) return nullptr;
  object->transform().setPositionAndRotation(position, rotation);
  wakeCopy(*object);
  return object;
}

GameObject* World::instantiate(const Template& tmpl, GameObject* parent) {
  GameObject* object = buildCopy(tmpl, parent);
  if (object) wakeCopy(*object);
  return object;
}

GameObject* World::buildCopy(const Template& tmpl, GameObject* parent) {
  if (!tmpl.isValid()) {
    log::warn("instantiate of an empty template '{}' refused", tmpl.name);
    return nullptr;
  }
  if (parent && parent->isDestroyed()) {
    log::warn("instantiate of '{}' under the destroyed object '{}' refused", tmpl.name, parent->name());
    return nullptr;
  }
  // Build detached, so no awake runs before every field and child of the copy exists.
  auto built = std::make_unique<GameObject>(*this, tmpl.name);
  built->detached_ = true;
  tmpl.build(*built);
  built->detached_ = false;
  GameObject& object = *built;
  if (parent) {
    built->parent_ = parent;
    parent->children_.push_back(std::move(built));
  } else {
    roots_.push_back(std::move(built));
  }
  return &object;
}

void World::wakeCopy(GameObject& object) {
  if (deferAwake()) {
    pendingAwake_.push_back(object.handle());
  } else {
    awakenTree(object);
  }
}

std::unique_ptr<GameObject> World::takeOut(GameObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &object; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}

void World::reparent(GameObject& object, GameObject* newParent) {
  const bool wasActive = object.activeInHierarchy();
  std::unique_ptr<GameObject> owned = takeOut(object);
  if (!owned) return;
  object.parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  if (object.destroyed_ || !object.isLive() || deferAwake()) return;
  if (!wasActive && object.activeInHierarchy()) awakenTree(object);
  if (wasActive && !object.activeInHierarchy()) disableTree(object, true);
}

void World::registerComponent(Component& component) {
  component.slot_ = static_cast<int>(components_.size());
  components_.push_back(&component);
}

void World::queueStart(Component& component) {
  if (!component.started_) unstarted_.emplace_back(&component);
}

void World::unregisterComponent(Component& component) {
  if (component.slot_ >= 0 && component.slot_ < static_cast<int>(components_.size()) &&
      components_[component.slot_] == &component) {
    components_[component.slot_] = nullptr;
    componentsFreed_ = true;
  }
  component.slot_ = -1;
}

void World::awakenTree(GameObject& object) {
  if (object.destroyed_ || !object.activeInHierarchy()) return;
  const size_t count = object.components_.size();
  for (size_t i = 0; i < count && i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    if (c.enabled_ && !c.destroyed_ && !c.enableCalled_ && object.activeInHierarchy()) {
      c.enableCalled_ = true;
      queueStart(c);
      c.onEnable();
    }
  }
  const size_t children = object.children_.size();
  for (size_t i = 0; i < children && i < object.children_.size(); ++i) {
    if (object.activeInHierarchy()) awakenTree(*object.children_[i]);
  }
}

void World::disableTree(GameObject& object, bool stopRoutines) {
  for (const auto& child : object.children_) disableTree(*child, stopRoutines);
  for (const auto& c : object.components_) {
    if (stopRoutines) c->stopAllRoutines();
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->onDisable();
    }
  }
}

void World::markDestroyed(GameObject& object) {
  object.destroyed_ = true;
  for (const auto& c : object.components_) c->destroyed_ = true;
  for (const auto& child : object.children_) markDestroyed(*child);
}

void World::destroy(GameObject& object) {
  if (object.destroyed_) return;
  markDestroyed(object);
  destroyQueue_.push_back(object.handle());
}

void World::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  componentDestroyQueue_.push_back(Handle<Component>(&component));
}

void World::destroy(GameObject& object, float delay) {
  if (delay <= 0) {
    destroy(object);
    return;
  }
  delayed_.push_back({object.handle(), time_ + delay});
}

void World::destroyImmediate(GameObject& object) {
  markDestroyed(object);
  teardown(object);
  free(object);
}

void World::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

// Runs onDisable and onDestroy over the subtree, children first. Components that never woke up
// get neither.
void World::teardown(GameObject& object) {
  const size_t children = object.children_.size();
  for (size_t i = 0; i < children && i < object.children_.size(); ++i) teardown(*object.children_[i]);
  const size_t count = object.components_.size();
  for (size_t i = 0; i < count && i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    c.stopAllRoutines();
    if (c.enableCalled_) {
      c.enableCalled_ = false;
      c.onDisable();
    }
    if (c.awoken_) {
      c.awoken_ = false;
      c.onDestroy();
    }
  }
}

void World::free(GameObject& object) {
  std::unique_ptr<GameObject> owned = takeOut(object);
  owned.reset();
}

GameObject* World::find(std::string_view name) const {
  std::vector<const GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_ || !o->active_) continue;
    if (o->name_ == name) return const_cast<GameObject*>(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

std::vector<GameObject*> World::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  std::vector<const GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_ || !o->active_) continue;
    if (o->tag_ == tag) found.push_back(const_cast<GameObject*>(o));
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return found;
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::registerScene(int index, std::string name, std::function<void(World&)> build) {
  std::erase_if(scenes_, [&](const Scene& s) { return s.index == index; });
  scenes_.push_back({index, std::move(name), std::move(build)});
}

const World::Scene* World::scene(int index) const {
  for (const Scene& s : scenes_) {
    if (s.index == index) return &s;
  }
  return nullptr;
}

std::string World::sceneName(int index) const {
  const Scene* s = scene(index);
  return s ? s->name : std::string();
}

void World::loadScene(int index) {
  if (!scene(index)) {
    log::warn("loadScene({}) ignored: no such scene", index);
    return;
  }
  if (inFrame_) {
    pendingScene_ = {index, frameCount_, std::make_shared<SceneLoad>()};
    pendingScene_.progress->sceneIndex = index;
  } else {
    replaceScene(index);
  }
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(int index) {
  auto progress = std::make_shared<SceneLoad>();
  progress->sceneIndex = index;
  if (!scene(index)) {
    log::warn("loadSceneAsync({}) ignored: no such scene", index);
    progress->isDone = true;
    return progress;
  }
  pendingScene_ = {index, frameCount_ + (inFrame_ ? 1 : 0), progress};
  return progress;
}

void World::switchSceneIfDue() {
  if (pendingScene_.index < 0) return;
  if (frameCount_ < pendingScene_.notBeforeFrame) {
    pendingScene_.progress->progress = 0.9f;
    return;
  }
  PendingSceneLoad load = std::move(pendingScene_);
  pendingScene_ = {};
  replaceScene(load.index);
  load.progress->progress = 1;
  load.progress->isDone = true;
}

void World::unloadScene(bool keepPersistent) {
  // Tear the whole scene down before anything of the next one is created, so no callback of the
  // old scene runs afterwards and every singleton inst of it is empty when the new one awakes.
  std::vector<GameObject*> doomed;
  for (const auto& root : roots_) {
    if (!keepPersistent || !root->persistent_) doomed.push_back(root.get());
  }
  for (GameObject* o : doomed) markDestroyed(*o);
  for (GameObject* o : doomed) teardown(*o);
  std::erase_if(roots_, [&](const std::unique_ptr<GameObject>& root) {
    return std::find(doomed.begin(), doomed.end(), root.get()) != doomed.end();
  });
  compactHandles(withRoutines_);
  std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object.isValid(); });
  for (const auto& s : systems_) s->onSceneUnloaded(*this);
}

void World::replaceScene(int index) {
  const Scene* target = scene(index);
  if (!target) return;
  unloadScene(true);
  flushDestroyed();
  compactComponents();
  activeScene_ = index;
  ++buildDepth_;
  target->build(*this);
  --buildDepth_;
  std::vector<Handle<GameObject>> pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (const auto& h : pending) {
    if (GameObject* o = h.get()) awakenTree(*o);
  }
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::addSystem(std::unique_ptr<WorldSystem> system) { systems_.push_back(std::move(system)); }

void World::advance(double seconds) {
  if (!(seconds >= 0) || !std::isfinite(seconds)) seconds = 0;
  inFrame_ = true;
  frameDelta_ = seconds;
  time_ += seconds;
  for (const auto& s : systems_) s->onFrameBegin(*this);
  startPass();
  accumulator_ += seconds;
  int steps = 0;
  while (accumulator_ + kStepEpsilon >= kFixedStep && steps < def_.maxFixedStepsPerFrame) {
    accumulator_ -= kFixedStep;
    fixedStep();
    ++steps;
  }
  if (accumulator_ >= kFixedStep) accumulator_ = 0;  // drop what the cap could not run
  startPass();
  updatePass();
  routinePass();
  flushDestroyed();
  switchSceneIfDue();
  compactComponents();
  for (const auto& s : systems_) s->onFrameEnd(*this);
  ++frameCount_;
  inFrame_ = false;
}

float World::stepFraction() const {
  return std::clamp(static_cast<float>(accumulator_ / kFixedStep), 0.0f, 1.0f);
}

void World::fixedStep() {
  inFixedStep_ = true;
  fixedTime_ += kFixedStep;
  ++fixedSteps_;
  for (const auto& s : systems_) s->onFixedStepBegin(*this);
  for (const auto& s : systems_) s->onSimulate(*this, kFixedStep);
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->enableCalled_ && !c->destroyed_) c->fixedUpdate();
  }
  for (const auto& s : systems_) s->onFixedStepEnd(*this);
  inFixedStep_ = false;
}

// Only components enabled since the last pass and not yet started are visited, in the order they
// were enabled (a component enabled twice before its start is listed twice and starts once).
void World::startPass() {
  const size_t count = unstarted_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = unstarted_[i].get();
    if (c && !c->started_ && c->enableCalled_ && !c->destroyed_) {
      c->started_ = true;
      c->start();
    }
  }
  std::erase_if(unstarted_, [](const Handle<Component>& h) {
    const Component* c = h.get();
    return !c || c->started_ || c->destroyed_;
  });
}

void World::updatePass() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->enableCalled_ && !c->destroyed_) c->update();
  }
}

void World::routinePass() {
  const size_t count = withRoutines_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = withRoutines_[i].get();
    if (c && !c->destroyed_ && !c->routines_.empty()) c->resumeRoutines(time_, frameCount_);
  }
  std::erase_if(withRoutines_, [](const Handle<Component>& h) {
    const Component* c = h.get();
    return !c || c->routines_.empty();
  });
}

void World::flushDestroyed() {
  for (auto& d : delayed_) {
    if (GameObject* o = d.object.get(); o && time_ + kGameTimeEpsilon >= d.at) {
      destroy(*o);
      d.object.reset();
    }
  }
  std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object.isValid(); });
  // onDestroy may destroy more; repeat until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Handle<Component>> components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (const auto& h : components) {
      Component* c = h.get();
      if (!c) continue;
      c->stopAllRoutines();
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->onDisable();
      }
      if (c->awoken_) {
        c->awoken_ = false;
        c->onDestroy();
      }
      auto& list = c->object_->components_;
      std::erase_if(list, [&](const std::unique_ptr<Component>& owned) { return owned.get() == c; });
    }
    std::vector<Handle<GameObject>> objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const auto& h : objects) {
      if (GameObject* o = h.get()) teardown(*o);
    }
    for (const auto& h : objects) {
      if (GameObject* o = h.get()) free(*o);
    }
  }
}

void World::compactComponents() {
  if (!componentsFreed_) return;
  componentsFreed_ = false;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = static_cast<int>(i);
}

// ---------------------------------------------------------------------------------------------
// Free functions on the current World

GameObject& createObject(std::string name, GameObject* parent) {
  return World::current()->createObject(std::move(name), parent);
}
GameObject* instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, GameObject* parent) {
  return World::current()->instantiate(tmpl, position, rotation, parent);
}
GameObject* instantiate(const Template& tmpl, GameObject* parent) {
  return World::current()->instantiate(tmpl, parent);
}
void destroy(GameObject& object) { object.world().destroy(object); }
void destroy(GameObject& object, float delay) { object.world().destroy(object, delay); }
void destroy(Component& component) { component.gameObject().world().destroy(component); }
void destroyImmediate(GameObject& object) { object.world().destroyImmediate(object); }
void dontDestroyOnLoad(GameObject& object) { object.world().dontDestroyOnLoad(object); }
GameObject* findObject(std::string_view name) { return World::current()->find(name); }
std::vector<GameObject*> findObjectsWithTag(std::string_view tag) {
  return World::current()->findWithTag(tag);
}

}  // namespace rc
