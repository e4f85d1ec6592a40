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

#include <cstddef>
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
  void resetClock();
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
  /// Tears down and frees the object at once. Inside a frame (any callback) it is refused with a
  /// warning and does what destroy() does instead.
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
    for (const auto& root : roots()) {
      if (root->destroyed_) continue;
      if (T* found = root->getComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  /// The scene's root objects in scene order (destroyed ones until the end of the frame).
  const std::vector<std::unique_ptr<GameObject>>& roots() const;

  /// Registers the builder of scene `index`; it creates the scene's objects, which awake after it returns.
  void registerScene(int index, std::string name, std::function<void(World&)> build);
  /// Replaces the scene: at once when called outside a frame, else at the end of this frame.
  /// An unknown index logs a warning and changes nothing.
  void loadScene(int index);
  /// Replaces the scene in one step at the end of the next frame, so a loading screen shows first.
  std::shared_ptr<SceneLoad> loadSceneAsync(int index);
  /// Index of the scene last loaded (-1 before any).
  int activeScene() const;

  void addSystem(std::unique_ptr<WorldSystem> system);
  /// The first system of type T (or derived from it), or nullptr. The answer is kept until a
  /// system is added, so components may ask in every frame.
  template <class T>
  T* system() const {
    SystemLookup& lookup = systemLookup(lookupSlot<T>());
    if (!lookup.known) {
      lookup.found = nullptr;
      for (const auto& s : systems()) {
        if (T* found = dynamic_cast<T*>(s.get())) {
          lookup.found = found;
          break;
        }
      }
      lookup.known = true;
    }
    return static_cast<T*>(lookup.found);
  }
  /// How many systems were added; it changes exactly when the answers of system<T>() may.
  std::size_t systemCount() const { return systems().size(); }

  // Clock, read through Time.
  /// Seconds of this frame, or the fixed step inside a fixed step.
  float deltaTime() const;
  /// Game time in seconds: of the frame, or of the fixed step inside a fixed step.
  double time() const;
  long frameCount() const;
  long fixedStepCount() const;
  bool inFrame() const;

 private:
  // The engine's own parts reach the World's state through its Impl (core/internal/WorldImpl.h).
  friend class GameObject;
  friend class Component;
  friend class Transform;
  struct Impl;

  const std::vector<std::unique_ptr<WorldSystem>>& systems() const;

  // What system<T>() found for one type T; each type has a slot of its own, numbered on first use.
  struct SystemLookup {
    bool known = false;
    void* found = nullptr;
  };
  SystemLookup& systemLookup(std::size_t slot) const;
  static std::size_t nextLookupSlot();
  template <class T>
  static std::size_t lookupSlot() {
    static const std::size_t slot = nextLookupSlot();
    return slot;
  }

  std::unique_ptr<Impl> impl_;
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
