#pragma once
// World::Impl: the state of a World and the steps of its frame, for the engine's core only
// (World, GameObject, Component, Transform). Kept out of World.h so that a change here rebuilds
// the core, not every component of the game.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace rc {

struct World::Impl {
  struct Scene {
    int index;
    std::string name;
    std::function<void(World&)> build;
  };
  struct PendingSceneLoad {
    int index = -1;
    long notBeforeFrame = 0;
    std::shared_ptr<SceneLoad> progress;
  };
  struct DelayedDestroy {
    Handle<GameObject> object;
    double at;
  };

  Impl(World& self, const WorldDef& def) : self(self), def(def) {}

  GameObject& createObject(std::string name, GameObject* parent);
  GameObject* buildCopy(const Template& tmpl, GameObject* parent);
  void wakeCopy(GameObject& object);
  void registerComponent(Component& component);
  /// The component starts: from now on the update and fixed passes call it.
  void listStarted(Component& component);
  static void insertInCreationOrder(std::vector<Component*>& list, int Component::*slot,
                                    Component& component);
  /// A component became active and enabled: it starts in the next start pass unless it has.
  void queueStart(Component& component);
  /// The component's first routine started: it is resumed in the routine pass from now on.
  void watchRoutines(Component& component);
  void reparent(GameObject& object, GameObject* newParent);
  std::unique_ptr<GameObject> takeOut(GameObject& object);
  void unregisterComponent(Component& component);
  void awakenTree(GameObject& object);
  void disableTree(GameObject& object, bool stopRoutines);
  void markDestroyed(GameObject& object);
  void destroy(GameObject& object);
  void destroy(Component& component);
  void destroy(GameObject& object, float delay);
  void destroyImmediate(GameObject& object);
  void teardown(GameObject& object);
  void free(GameObject& object);
  GameObject* find(std::string_view name) const;
  std::vector<GameObject*> findWithTag(std::string_view tag) const;
  void loadScene(int index);
  std::shared_ptr<SceneLoad> loadSceneAsync(int index);
  void advance(double seconds);
  void fixedStep();
  void startPass();
  void updatePass();
  void routinePass();
  void flushDestroyed();
  void compactComponents();
  void switchSceneIfDue();
  void replaceScene(int index);
  void unloadScene(bool keepPersistent);
  const Scene* scene(int index) const;
  bool deferAwake() const { return buildDepth > 0; }

  World& self;
  WorldDef def;
  World* previous = nullptr;  // the World that was current before this one
  std::vector<std::unique_ptr<GameObject>> roots;
  // The started components whose class has update / fixedUpdate, in creation order: a component
  // joins the lists when it starts, so the many that never do (the parts of screens not shown)
  // cost a pass nothing, and leaves a list the first time the base version runs (its class has
  // none). Freed components leave null slots, compacted at the end of the frame.
  std::vector<Component*> updaters;
  std::vector<Component*> fixedUpdaters;
  std::uint64_t nextSerial = 0;  // the serial of the next component created
  std::vector<Handle<Component>> unstarted;  // enabled components whose start has not run yet
  bool componentsFreed = false;              // updaters or fixedUpdaters have null slots
  std::vector<Handle<Component>> withRoutines;
  std::vector<Handle<GameObject>> destroyQueue;
  std::vector<Handle<Component>> componentDestroyQueue;
  std::vector<DelayedDestroy> delayed;
  std::vector<Handle<GameObject>> pendingAwake;
  std::vector<std::unique_ptr<WorldSystem>> systems;
  std::vector<SystemLookup> systemLookups;  // by lookup slot; forgotten when a system is added
  std::vector<Scene> scenes;
  PendingSceneLoad pendingScene;
  int activeScene = -1;
  int buildDepth = 0;
  double accumulator = 0;
  double time = 0;
  double fixedTime = 0;
  double frameDelta = 0;
  long frameCount = 0;
  long fixedSteps = 0;
  bool inFrame = false;
  bool inFixedStep = false;
};

}  // namespace rc
