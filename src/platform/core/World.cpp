/*
 * Runs a World: builds scenes and template copies, wakes and starts their components, steps them
 * through frames and frees what was destroyed. advance drives one frame in a fixed order: starts,
 * fixed steps, starts again, updates, routines, freeing, then a due scene switch. Callbacks may
 * create and destroy while a pass walks a list, so destruction marks first and frees later, update
 * lists get null slots instead of shrinking, and pending work is held by handles that turn empty.
 * The flags awoken_, enableCalled_, started_ and destroyed_ decide which callbacks a component
 * still gets.
 */
#include "platform/core/World.h"

#include "platform/core/internal/WorldImpl.h"

#include <algorithm>
#include <atomic>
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

// The World that was current is kept and put back by the destructor, so nested Worlds must be
// destroyed in reverse order of creation.
World::World(const WorldDef& def) : impl_(std::make_unique<Impl>(*this, def)) {
  impl_->previous = gCurrent;
  gCurrent = this;
  Random::seed(def.seed);
}

World::~World() {
  // Persistent objects go too, while the systems still exist to hear onSceneUnloaded and gCurrent
  // still points here for callbacks that use the free functions.
  impl_->unloadScene(false);
  impl_->systems.clear();
  gCurrent = impl_->previous;
}

World* World::current() { return gCurrent; }

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& World::Impl::createObject(std::string name, GameObject* parent) {
  if (parent) return parent->addChild(std::move(name));
  roots.push_back(std::make_unique<GameObject>(self, std::move(name)));
  GameObject& object = *roots.back();
  if (deferAwake()) pendingAwake.push_back(object.handle());
  return object;
}

GameObject* World::instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
  GameObject* object = impl_->buildCopy(tmpl, parent);
  if (!object) return nullptr;
  // The copy is already linked to its parent but not yet awake: the world pose converts against
  // the right parent, and awake sees the final position.
  object->transform().setPositionAndRotation(position, rotation);
  impl_->wakeCopy(*object);
  return object;
}

GameObject* World::instantiate(const Template& tmpl, GameObject* parent) {
  GameObject* object = impl_->buildCopy(tmpl, parent);
  if (object) impl_->wakeCopy(*object);
  return object;
}

GameObject* World::Impl::buildCopy(const Template& tmpl, GameObject* parent) {
  if (!tmpl.isValid()) {
    log::warn("instantiate of an empty template '{}' refused", tmpl.name);
    return nullptr;
  }
  if (parent && parent->isDestroyed()) {
    log::warn("instantiate of '{}' under the destroyed object '{}' refused", tmpl.name, parent->name());
    return nullptr;
  }
  // Build detached, so no awake runs before every field and child of the copy exists.
  auto built = std::make_unique<GameObject>(self, tmpl.name);
  built->detached_ = true;
  tmpl.build(*built);
  built->detached_ = false;
  GameObject& object = *built;
  if (parent) {
    built->parent_ = parent;
    parent->children_.push_back(std::move(built));
  } else {
    roots.push_back(std::move(built));
  }
  return &object;
}

void World::Impl::wakeCopy(GameObject& object) {
  if (deferAwake()) {
    pendingAwake.push_back(object.handle());
  } else {
    awakenTree(object);
  }
}

// Unlinks the object from its parent or the roots and hands over ownership. Null when that list
// does not hold it, as with a template root still being built.
std::unique_ptr<GameObject> World::Impl::takeOut(GameObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : roots;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &object; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}

void World::Impl::reparent(GameObject& object, GameObject* newParent) {
  const bool wasActive = object.activeInHierarchy();
  std::unique_ptr<GameObject> owned = takeOut(object);
  if (!owned) return;
  object.parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(owned));
  } else {
    roots.push_back(std::move(owned));
  }
  if (object.destroyed_ || !object.isLive() || deferAwake()) return;
  // A move under an active or inactive parent can change whether the object is active, and only
  // such a change runs callbacks.
  if (!wasActive && object.activeInHierarchy()) awakenTree(object);
  if (wasActive && !object.activeInHierarchy()) disableTree(object, true);
}

void World::Impl::registerComponent(Component& component) { component.serial_ = nextSerial++; }

namespace {

// Empties the component's slot in one of the World's lists; true when there was one.
bool clearSlot(std::vector<Component*>& list, int& slot, const Component& component) {
  const bool held = slot >= 0 && slot < static_cast<int>(list.size()) && list[slot] == &component;
  // Nulled rather than erased: a component may be freed in the middle of a pass, and erasing would
  // shift the entries the loop has yet to reach.
  if (held) list[slot] = nullptr;
  slot = -1;
  return held;
}

void compactList(std::vector<Component*>& list, int Component::*slot) {
  std::erase(list, nullptr);
  for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
}

}  // namespace

// Most components start soon after they are made and go at the end; one made long ago goes
// among the others.
void World::Impl::insertInCreationOrder(std::vector<Component*>& list, int Component::*slot,
                                        Component& component) {
  const auto last = std::find_if(list.rbegin(), list.rend(), [](const Component* c) { return c != nullptr; });
  if (last == list.rend() || (*last)->serial_ < component.serial_) {
    component.*slot = static_cast<int>(list.size());
    list.push_back(&component);
    return;
  }
  compactList(list, slot);  // no null slot in the way of the search
  const auto at =
      std::upper_bound(list.begin(), list.end(), component.serial_,
                       [](std::uint64_t serial, const Component* c) { return serial < c->serial_; });
  // With serials 3, 7, 9 in the list and 5 coming in, index is 1: 5 goes before 7, and the slots
  // from 1 on are renumbered.
  const auto index = static_cast<size_t>(at - list.begin());
  list.insert(at, &component);
  for (size_t i = index; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
}

void World::Impl::listStarted(Component& component) {
  insertInCreationOrder(updaters, &Component::updateSlot_, component);
  insertInCreationOrder(fixedUpdaters, &Component::fixedSlot_, component);
}

void World::Impl::queueStart(Component& component) {
  if (!component.started_) unstarted.emplace_back(&component);
}

void World::Impl::watchRoutines(Component& component) { withRoutines.emplace_back(&component); }

void World::Impl::unregisterComponent(Component& component) {
  if (clearSlot(updaters, component.updateSlot_, component)) componentsFreed = true;
  if (clearSlot(fixedUpdaters, component.fixedSlot_, component)) componentsFreed = true;
}

void World::Impl::awakenTree(GameObject& object) {
  if (object.destroyed_ || !object.activeInHierarchy()) return;
  // Callbacks may add or free entries. Those added during the walk are not visited here, and the
  // second bound covers a list that has shrunk.
  const size_t count = object.components_.size();
  for (size_t i = 0; i < count && i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      // Set before the call, so a callback that leads back into awakenTree does not wake the
      // component twice.
      c.awoken_ = true;
      c.awake();
    }
    // Tested after awake, which may itself have disabled or destroyed the component or deactivated
    // the object.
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

// Children first, the reverse of awakenTree. onDisable goes just to components whose onEnable ran,
// and clearing enableCalled_ lets a later awakenTree enable them again.
void World::Impl::disableTree(GameObject& object, bool stopRoutines) {
  for (const auto& child : object.children_) disableTree(*child, stopRoutines);
  for (const auto& c : object.components_) {
    if (stopRoutines) c->stopAllRoutines();
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->onDisable();
    }
  }
}

// Marks at once and frees nothing: the passes and searches skip marked objects from here on, while
// pointers held by running callbacks stay good until the flush.
void World::Impl::markDestroyed(GameObject& object) {
  object.destroyed_ = true;
  for (const auto& c : object.components_) c->destroyed_ = true;
  for (const auto& child : object.children_) markDestroyed(*child);
}

void World::Impl::destroy(GameObject& object) {
  if (object.destroyed_) return;
  markDestroyed(object);
  destroyQueue.push_back(object.handle());
}

void World::Impl::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  componentDestroyQueue.push_back(Handle<Component>(&component));
}

void World::Impl::destroy(GameObject& object, float delay) {
  if (delay <= 0) {
    destroy(object);
    return;
  }
  // The object is not marked yet, so it lives on normally until flushDestroyed finds it due. A
  // delay of 0.5 asked at time 2 falls due at 2.5.
  delayed.push_back({object.handle(), time + delay});
}

// Freeing an object while a pass walks the scene would pull it out from under the walk (and
// from under the caller's own stack when it is the caller's object): inside a frame the call
// becomes destroy(), which frees at the end of the frame.
void World::Impl::destroyImmediate(GameObject& object) {
  if (inFrame) {
    log::warn("destroyImmediate of '{}' during a frame deferred to the end of the frame; call "
              "destroy() from callbacks",
              object.name());
    destroy(object);
    return;
  }
  markDestroyed(object);
  teardown(object);
  free(object);
}

// The mark goes on the root because unloadScene looks at roots alone; the whole tree around the
// object therefore survives.
void World::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

// Runs onDisable and onDestroy over the subtree, children first. Components that never woke up
// get neither.
void World::Impl::teardown(GameObject& object) {
  const size_t children = object.children_.size();
  for (size_t i = 0; i < children && i < object.children_.size(); ++i) teardown(*object.children_[i]);
  const size_t count = object.components_.size();
  for (size_t i = 0; i < count && i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    c.stopAllRoutines();
    // Clearing each flag before its callback makes a second teardown of the same component run
    // nothing, as when a child and its parent are both queued.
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

void World::Impl::free(GameObject& object) {
  std::unique_ptr<GameObject> owned = takeOut(object);
  owned.reset();
}

GameObject* World::Impl::find(std::string_view name) const {
  std::vector<const GameObject*> stack;
  // Pushed in reverse so the first root is popped first: the search is depth first, parent before
  // children. A destroyed or inactive object hides its whole subtree.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_ || !o->active_) continue;
    if (o->name_ == name) return const_cast<GameObject*>(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

std::vector<GameObject*> World::Impl::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  std::vector<const GameObject*> stack;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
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
  auto& scenes = impl_->scenes;
  std::erase_if(scenes, [&](const Impl::Scene& s) { return s.index == index; });
  scenes.push_back({index, std::move(name), std::move(build)});
}

const World::Impl::Scene* World::Impl::scene(int index) const {
  for (const Scene& s : scenes) {
    if (s.index == index) return &s;
  }
  return nullptr;
}

void World::Impl::loadScene(int index) {
  if (!scene(index)) {
    log::warn("loadScene({}) ignored: no such scene", index);
    return;
  }
  if (inFrame) {
    // Due at the end of this same frame, when switchSceneIfDue runs. A later request in the frame
    // takes the place of this one.
    pendingScene = {index, frameCount, std::make_shared<SceneLoad>()};
    pendingScene.progress->sceneIndex = index;
  } else {
    replaceScene(index);
  }
}

std::shared_ptr<SceneLoad> World::Impl::loadSceneAsync(int index) {
  auto progress = std::make_shared<SceneLoad>();
  progress->sceneIndex = index;
  if (!scene(index)) {
    log::warn("loadSceneAsync({}) ignored: no such scene", index);
    progress->isDone = true;
    return progress;
  }
  // Asked inside frame 10, the load waits for the end of frame 11; asked between frames,
  // frameCount already names the next frame, and the load happens at its end.
  pendingScene = {index, frameCount + (inFrame ? 1 : 0), progress};
  return progress;
}

void World::Impl::switchSceneIfDue() {
  if (pendingScene.index < 0) return;
  if (frameCount < pendingScene.notBeforeFrame) {
    pendingScene.progress->progress = 0.9f;
    return;
  }
  // Taken out before the switch, so a load requested by the new scene's build or awake stays
  // pending instead of being wiped.
  PendingSceneLoad load = std::move(pendingScene);
  pendingScene = {};
  replaceScene(load.index);
  load.progress->progress = 1;
  load.progress->isDone = true;
}

void World::Impl::unloadScene(bool keepPersistent) {
  // Tear the whole scene down before anything of the next one is created, so no callback of the
  // old scene runs afterwards and every singleton inst of it is empty when the new one awakes.
  std::vector<GameObject*> doomed;
  for (const auto& root : roots) {
    if (!keepPersistent || !root->persistent_) doomed.push_back(root.get());
  }
  // Everything is marked before the first callback runs, so an onDestroy can tell that other
  // doomed objects are going as well.
  for (GameObject* o : doomed) markDestroyed(*o);
  for (GameObject* o : doomed) teardown(*o);
  std::erase_if(roots, [&](const std::unique_ptr<GameObject>& root) {
    return std::find(doomed.begin(), doomed.end(), root.get()) != doomed.end();
  });
  compactHandles(withRoutines);
  std::erase_if(delayed, [](const DelayedDestroy& d) { return !d.object.isValid(); });
  for (const auto& s : systems) s->onSceneUnloaded(self);
}

void World::Impl::replaceScene(int index) {
  const Scene* target = scene(index);
  if (!target) return;
  unloadScene(true);
  flushDestroyed();
  compactComponents();
  activeScene = index;
  log::info("Scene {} ({}) loaded", target->name, index);
  ++buildDepth;
  target->build(self);
  --buildDepth;
  // Objects queued during the build wake now that it is complete, so an awake can find objects
  // built after its own. The list is moved out so that additions cannot disturb the loop.
  std::vector<Handle<GameObject>> pending = std::move(pendingAwake);
  pendingAwake.clear();
  for (const auto& h : pending) {
    if (GameObject* o = h.get()) awakenTree(*o);
  }
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::addSystem(std::unique_ptr<WorldSystem> system) {
  impl_->systems.push_back(std::move(system));
  impl_->systemLookups.clear();
}

World::SystemLookup& World::systemLookup(std::size_t slot) const {
  auto& lookups = impl_->systemLookups;
  if (slot >= lookups.size()) lookups.resize(slot + 1);
  return lookups[slot];
}

std::size_t World::nextLookupSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void World::Impl::advance(double seconds) {
  // The negated test also catches NaN, for which seconds >= 0 is false; negative and infinite
  // values count as 0 too.
  if (!(seconds >= 0) || !std::isfinite(seconds)) seconds = 0;
  inFrame = true;
  frameDelta = seconds;
  time += seconds;
  for (const auto& s : systems) s->onFrameBegin(self);
  // Components enabled since the last frame start before their first fixedUpdate.
  startPass();
  accumulator += seconds;
  int steps = 0;
  // From an empty accumulator a 0.05 s frame runs two steps of 0.02 and keeps 0.01; the next such
  // frame has 0.06 and runs three, if the cap allows.
  while (accumulator + kStepEpsilon >= kFixedStep && steps < def.maxFixedStepsPerFrame) {
    accumulator -= kFixedStep;
    fixedStep();
    ++steps;
  }
  if (accumulator >= kFixedStep) accumulator = 0;  // drop what the cap could not run
  // Again, so what the fixed steps created gets start before this frame's update.
  startPass();
  updatePass();
  routinePass();
  // Freeing and the scene switch come after the last pass, when no loop is walking the objects;
  // compaction follows, since both can leave empty slots.
  flushDestroyed();
  switchSceneIfDue();
  compactComponents();
  for (const auto& s : systems) s->onFrameEnd(self);
  // Counted last, so the passes of a frame see one number and a NextFrame wait set in frame 7
  // resumes in the routine pass of frame 8.
  ++frameCount;
  inFrame = false;
}

float World::stepFraction() const {
  // A step may begin up to kStepEpsilon early and leave the accumulator just below zero, hence the
  // lower clamp.
  return std::clamp(static_cast<float>(impl_->accumulator / kFixedStep), 0.0f, 1.0f);
}

void World::Impl::fixedStep() {
  inFixedStep = true;
  // Advances by whole steps, so it also falls behind time by whatever advance drops at the cap.
  fixedTime += kFixedStep;
  ++fixedSteps;
  for (const auto& s : systems) s->onFixedStepBegin(self);
  for (const auto& s : systems) s->onSimulate(self, kFixedStep);
  const size_t count = fixedUpdaters.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = fixedUpdaters[i];
    if (!c || !c->started_ || !c->enableCalled_ || c->destroyed_) continue;
    c->fixedUpdate();
    if (c->noFixedUpdate_ && clearSlot(fixedUpdaters, c->fixedSlot_, *c)) componentsFreed = true;
  }
  for (const auto& s : systems) s->onFixedStepEnd(self);
  inFixedStep = false;
}

// Only components enabled since the last pass and not yet started are visited, in the order they
// were enabled (a component enabled twice before its start is listed twice and starts once).
void World::Impl::startPass() {
  // Components that a start enables are left for the next pass. Entries are read by index because
  // queueStart may grow the list meanwhile.
  const size_t count = unstarted.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = unstarted[i].get();
    if (c && !c->started_ && c->enableCalled_ && !c->destroyed_) {
      c->started_ = true;
      listStarted(*c);
      c->start();
    }
  }
  // Components disabled before their start stay listed, so they start once enabled again.
  std::erase_if(unstarted, [](const Handle<Component>& h) {
    const Component* c = h.get();
    return !c || c->started_ || c->destroyed_;
  });
}

void World::Impl::updatePass() {
  const size_t count = updaters.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updaters[i];
    // A slot may have been nulled since the pass began, and an earlier update may have disabled or
    // destroyed the component; indexes stay put because no entry is erased here.
    if (!c || !c->started_ || !c->enableCalled_ || c->destroyed_) continue;
    c->update();
    if (c->noUpdate_ && clearSlot(updaters, c->updateSlot_, *c)) componentsFreed = true;
  }
}

void World::Impl::routinePass() {
  const size_t count = withRoutines.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = withRoutines[i].get();
    if (c && !c->destroyed_ && !c->routines_.empty()) c->resumeRoutines(time, frameCount);
  }
  std::erase_if(withRoutines, [](const Handle<Component>& h) {
    const Component* c = h.get();
    return !c || c->routines_.empty();
  });
}

void World::Impl::flushDestroyed() {
  for (auto& d : delayed) {
    // destroy only queues here, so delayed objects go through the loop below in this same flush.
    // The epsilon absorbs rounding: a due time of 2.5 is met by a frame at 2.4999999.
    if (GameObject* o = d.object.get(); o && time + kGameTimeEpsilon >= d.at) {
      destroy(*o);
      d.object.reset();
    }
  }
  std::erase_if(delayed, [](const DelayedDestroy& d) { return !d.object.isValid(); });
  // onDestroy may destroy more; repeat until nothing is queued.
  while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
    // Taken out of the member so that callbacks can queue more while this batch runs; the outer
    // loop picks those up.
    std::vector<Handle<Component>> components = std::move(componentDestroyQueue);
    componentDestroyQueue.clear();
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
    std::vector<Handle<GameObject>> objects = std::move(destroyQueue);
    destroyQueue.clear();
    // Teardown of the whole batch comes before its objects are freed, so an onDestroy can still
    // reach the others in it.
    for (const auto& h : objects) {
      if (GameObject* o = h.get()) teardown(*o);
    }
    for (const auto& h : objects) {
      // The handle is asked again: freeing a parent has already freed a queued child.
      if (GameObject* o = h.get()) free(*o);
    }
  }
}

void World::Impl::compactComponents() {
  if (!componentsFreed) return;
  componentsFreed = false;
  compactList(updaters, &Component::updateSlot_);
  compactList(fixedUpdaters, &Component::fixedSlot_);
}

// ---------------------------------------------------------------------------------------------
// The World's own functions, carried out by its Impl

GameObject& World::createObject(std::string name, GameObject* parent) {
  return impl_->createObject(std::move(name), parent);
}
void World::destroy(GameObject& object) { impl_->destroy(object); }
void World::destroy(Component& component) { impl_->destroy(component); }
void World::destroy(GameObject& object, float delay) { impl_->destroy(object, delay); }
void World::destroyImmediate(GameObject& object) { impl_->destroyImmediate(object); }
GameObject* World::find(std::string_view name) const { return impl_->find(name); }
std::vector<GameObject*> World::findWithTag(std::string_view tag) const { return impl_->findWithTag(tag); }
const std::vector<std::unique_ptr<GameObject>>& World::roots() const { return impl_->roots; }
void World::loadScene(int index) { impl_->loadScene(index); }
std::shared_ptr<SceneLoad> World::loadSceneAsync(int index) { return impl_->loadSceneAsync(index); }
int World::activeScene() const { return impl_->activeScene; }
const std::vector<std::unique_ptr<WorldSystem>>& World::systems() const { return impl_->systems; }
void World::advance(double seconds) { impl_->advance(seconds); }
// Drops the part of a step carried over between frames; time and frameCount go on.
void World::resetClock() { impl_->accumulator = 0; }
float World::deltaTime() const {
  return impl_->inFixedStep ? kFixedStep : static_cast<float>(impl_->frameDelta);
}
// Fixed steps have their own clock, so a callback inside one sees the time of that step and not
// that of the frame.
double World::time() const { return impl_->inFixedStep ? impl_->fixedTime : impl_->time; }
long World::frameCount() const { return impl_->frameCount; }
long World::fixedStepCount() const { return impl_->fixedSteps; }
bool World::inFrame() const { return impl_->inFrame; }

// ---------------------------------------------------------------------------------------------
// Free functions on the current World

GameObject& createObject(std::string name, GameObject* parent) {
  // A World must be current when this is called.
  return World::current()->createObject(std::move(name), parent);
}
GameObject* instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, GameObject* parent) {
  return World::current()->instantiate(tmpl, position, rotation, parent);
}
GameObject* instantiate(const Template& tmpl, GameObject* parent) {
  return World::current()->instantiate(tmpl, parent);
}
// Goes by the object's own World, which need not be the current one.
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
