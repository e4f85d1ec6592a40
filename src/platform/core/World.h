#pragma once
// World: the running game — the scene's objects, the frame loop, scenes, time and systems.
//
//   World world({.seed = 7});
//   world.registerScene(1, "GAME", buildGameScene);
//   world.loadScene(1);                      // outside a frame: at once
//   for (int i = 0; i < 50; ++i) world.advance(0.02);   // tests feed exact steps
//
// One frame (advance): onFrameBegin of the systems; start of new components; fixed steps of
// 0.02 s as many as the time needs, at most `maxFixedStepsPerFrame` (the excess is dropped) —
// each: onFixedStepBegin, onSimulate, fixedUpdate, onFixedStepEnd (contact reports); start of
// components created meanwhile; update; routines; end-of-frame destruction (repeated until no
// more is queued); the scene switch; onFrameEnd.
//
// The free functions at the bottom act on World::current(), the World most recently created.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Math.h"

namespace rc {

/// Progress of a background scene load.
struct SceneLoad {
  int sceneIndex = -1;
  bool isDone = false;
  float progress = 0;
};

struct WorldDef {
  /// Seed of the shared random generator.
  unsigned long long seed = 1;
  /// Fixed steps one frame may run at most; time beyond that is dropped (a stall, a breakpoint).
  int maxFixedStepsPerFrame = 8;
};

class World {
 public:
  static constexpr float kFixedStep = 0.02f;

  explicit World(const WorldDef& def = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The World most recently created and still alive (nullptr when none).
  static World* current();

  /// Runs one frame of `seconds` of game time.
  void advance(double seconds);
  /// Forgets accumulated time (after focus loss or a stall) so no burst of steps follows.
  void resetClock() { accumulator_ = 0; }
  /// How far the time left over after the last fixed step reaches into the next one, 0..1: the
  /// renderer draws step-moved objects that far between their last two steps.
  float stepFraction() const;

  /// Creates an empty, active object in the scene (under `parent` when given).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Builds a copy of `tmpl` at a world position and rotation, under `parent` when given; the
  /// copy's awake/onEnable run during the call. nullptr (warning) for an empty template.
  GameObject* instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  /// Same, keeping the pose the build gave the root (relative to `parent`).
  GameObject* instantiate(const Template& tmpl, GameObject* parent = nullptr);

  /// Marks the object and its subtree destroyed now and frees them at the end of the frame.
  void destroy(GameObject& object);
  /// Same for one component.
  void destroy(Component& component);
  /// Destroys the object once `delay` seconds of game time have passed.
  void destroy(GameObject& object, float delay);
  /// Tears down and frees the object at once. Avoid inside callbacks; prefer destroy().
  void destroyImmediate(GameObject& object);
  /// Keeps the object's root alive across scene loads.
  void dontDestroyOnLoad(GameObject& object);

  /// First active object with that name, in scene order (persistent objects included).
  GameObject* find(std::string_view name) const;
  /// Every active object with that tag, in scene order.
  std::vector<GameObject*> findWithTag(std::string_view tag) const;
  /// First active, enabled component of type T anywhere in the scene.
  template <class T>
  T* findObjectOfType() const {
    for (const auto& root : roots_) {
      if (root->destroyed_) continue;
      if (T* found = root->getComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  /// Registers the builder of scene `index`; it creates the scene's objects, which awake after it returns.
  void registerScene(int index, std::string name, std::function<void(World&)> build);
  /// Replaces the scene: at once when called outside a frame, else at the end of this frame.
  /// An unknown index logs a warning and changes nothing.
  void loadScene(int index);
  /// Replaces the scene in one step at the end of the next frame, so a loading screen shows first.
  std::shared_ptr<SceneLoad> loadSceneAsync(int index);
  /// Index of the scene last loaded (-1 before any).
  int activeScene() const { return activeScene_; }
  /// Name of a registered scene ("" when unknown).
  std::string sceneName(int index) const;

  void addSystem(std::unique_ptr<WorldSystem> system);
  template <class T>
  T* system() const {
    for (const auto& s : systems_) {
      if (auto* found = dynamic_cast<T*>(s.get())) return found;
    }
    return nullptr;
  }

  // Clock, read through Time.
  float deltaTime() const { return inFixedStep_ ? kFixedStep : static_cast<float>(frameDelta_); }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  long frameCount() const { return frameCount_; }
  long fixedStepCount() const { return fixedSteps_; }
  bool inFrame() const { return inFrame_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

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

  void registerComponent(Component& component);
  /// A component became active and enabled: it starts in the next start pass unless it has.
  void queueStart(Component& component);
  void reparent(GameObject& object, GameObject* newParent);
  std::unique_ptr<GameObject> takeOut(GameObject& object);
  void unregisterComponent(Component& component);
  GameObject* buildCopy(const Template& tmpl, GameObject* parent);
  void wakeCopy(GameObject& object);
  void awakenTree(GameObject& object);
  void enableTree(GameObject& object);
  void disableTree(GameObject& object, bool stopRoutines);
  void markDestroyed(GameObject& object);
  void teardown(GameObject& object);
  void free(GameObject& object);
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
  bool deferAwake() const { return buildDepth_ > 0; }

  WorldDef def_;
  World* previous_ = nullptr;  // the World that was current before this one
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // creation order; null slots compacted at frame end
  std::vector<Handle<Component>> unstarted_;  // enabled components whose start has not run yet
  bool componentsFreed_ = false;              // components_ has null slots to compact
  std::vector<Handle<Component>> withRoutines_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayed_;
  std::vector<Handle<GameObject>> pendingAwake_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<Scene> scenes_;
  PendingSceneLoad pendingScene_;
  int activeScene_ = -1;
  int buildDepth_ = 0;
  double accumulator_ = 0;
  double time_ = 0;
  double fixedTime_ = 0;
  double frameDelta_ = 0;
  long frameCount_ = 0;
  long fixedSteps_ = 0;
  bool inFrame_ = false;
  bool inFixedStep_ = false;
};

/// The current World's functions, for component code.
GameObject& createObject(std::string name, GameObject* parent = nullptr);
GameObject* instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                        GameObject* parent = nullptr);
GameObject* instantiate(const Template& tmpl, GameObject* parent = nullptr);
void destroy(GameObject& object);
void destroy(GameObject& object, float delay);
void destroy(Component& component);
void destroyImmediate(GameObject& object);
void dontDestroyOnLoad(GameObject& object);
GameObject* findObject(std::string_view name);
std::vector<GameObject*> findObjectsWithTag(std::string_view tag);

}  // namespace rc
