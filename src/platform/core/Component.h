#pragma once
// Component: a piece of game logic attached to a GameObject.
//
//   class Spinner : public Component {
//    public:
//     float degreesPerSecond = 90;            // scene data: set before awake
//    protected:
//     void update() override { transform().setLocalRotation(...); }
//   };
//   GameObject& coin = createObject("coin");
//   coin.addComponent<Spinner>().degreesPerSecond = 180;
//
// Call order (the engine's contract):
//   awake      once, when the object is first live and active (instantiate, scene load, activation);
//              during a template's build or a scene build it waits until the whole tree exists,
//              then runs parent before children, components in the order they were added;
//   onEnable   right after awake and whenever it becomes active and enabled again;
//   start      once, before its first fixedUpdate or update;
//   fixedUpdate every 0.02 s step, after the physics step; contact reports after all fixedUpdates;
//   update     every frame; then routines resume;
//   onDisable  paired with onEnable, never without a state change;
//   onDestroy  last, children before parents (only for components that were awoken).
// A component or object created during a pass first runs in the next pass. A destroyed component
// gets no more callbacks from the moment destroy() is called; it is freed at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace rc {

class GameObject;
class Transform;
class World;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;

  /// Whether this component takes part in callbacks (its object must be active too).
  bool enabled() const { return enabled_; }
  /// Enables or disables it, calling onEnable/onDisable when the effective state changes.
  void setEnabled(bool enabled);
  /// True when enabled and its object is active in the hierarchy and not destroyed.
  bool isActiveAndEnabled() const;
  /// True once destroy() was called on it or its object (it gets no callbacks any more).
  bool isDestroyed() const { return destroyed_; }

  /// Starts a routine owned by this component: it runs at once up to its first wait.
  /// Ignored (with a warning) on a destroyed or inactive component.
  void startRoutine(Routine routine);
  /// Ends every routine of this component without resuming them.
  void stopAllRoutines();
  /// How many routines are running.
  int routineCount() const { return static_cast<int>(routines_.size()); }

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The base versions note that the class has no such callback, so the World stops calling it
  // (an override never calls them).
  virtual void fixedUpdate() { noFixedUpdate_ = true; }
  virtual void update() { noUpdate_ = true; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// The collider of `other` began touching one of this object's colliders.
  virtual void onCollisionEnter(GameObject& /*other*/) {}
  /// `other` entered a trigger zone of this object, or this object entered `other`'s zone.
  virtual void onTriggerEnter(GameObject& /*other*/) {}
  virtual void onTriggerExit(GameObject& /*other*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend class ContactDispatch;

  void resumeRoutines(double now, long frame);

  GameObject* object_ = nullptr;
  const void* type_ = nullptr;  // its class's ComponentType key, set as it is added
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  std::vector<Routine> routines_;
  std::uint64_t serial_ = 0;  // creation order among the World's components
  int updateSlot_ = -1;  // index in the World's list of components called in update
  int fixedSlot_ = -1;   // index in the World's list of components called in fixedUpdate
  bool noUpdate_ = false;
  bool noFixedUpdate_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace rc
