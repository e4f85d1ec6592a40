#pragma once
// The three singleton variants. A component derives from one of them with itself as T and calls
// the matching claim in its awake:
//
//   class GameDifficultyController : public SceneSingleton<GameDifficultyController> {
//     void awake() override { if (!claimInstance()) return; ... }       // a later copy removes itself
//   };
//   class GameController : public SceneSingleton<GameController> {
//     void awake() override { claimInstance(); ...rest of the set-up runs anyway... }
//   };
//   class AudioManager : public PersistentSingleton<AudioManager> {
//     void awake() override { if (!claimPersistent()) return; ... }     // survives scene loads
//   };
//   GameController* game = GameController::inst();   // nullptr once the live one is freed
//
// `inst()` is a handle: it turns empty by itself when its object is freed, so the copy in a newly
// loaded scene takes the place of the old one.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

// From World.h, which a singleton's header need not pull in.
void destroy(GameObject& object);
void dontDestroyOnLoad(GameObject& object);

template <class T>
class SceneSingleton : public Component {
 public:
  /// The live instance, or nullptr.
  static T* inst() { return instance_.get(); }

 protected:
  /// Takes `inst` when it is empty and returns true; when another instance is live, destroys this
  /// component's object and returns false (the caller decides whether to go on with its set-up).
  bool claimInstance() {
    T* live = inst();
    if (live && live != static_cast<T*>(this)) {
      destroy(gameObject());
      return false;
    }
    instance_ = Handle<T>(static_cast<T*>(this));
    return true;
  }

 private:
  static inline Handle<T> instance_;
};

template <class T>
class PersistentSingleton : public SceneSingleton<T> {
 protected:
  /// Like claimInstance, and the object survives every later scene load.
  bool claimPersistent() {
    if (!this->claimInstance()) return false;
    dontDestroyOnLoad(this->gameObject());
    return true;
  }
};

}  // namespace rc
