#pragma once
// ContactTracker: turns the object pairs that touch in each physics step into enter and exit
// reports, and delivers them after the step. Used by PhysicsWorld only.
//
//   tracker.beginStep();
//   tracker.touch(idA, a, idB, b, /*trigger=*/true);   // once or many times per pair and step
//   tracker.endStep();                                 // diff against the last step
//   tracker.dispatch();                                // after fixedUpdate: reports go out
//
// Objects are told apart by ids the caller gives (stable while the object has colliders), so the
// order of reports is the same in every run. Reports hold handles; a pair whose object is freed
// or destroyed is dropped silently, both when the step ends and again before each call.

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace rc {

class ContactTracker {
 public:
  /// Starts collecting the pairs of a new step.
  void beginStep();
  /// Notes that `a` and `b` touch in this step; a trigger pair is tracked apart from a collision.
  void touch(std::uint32_t idA, GameObject& a, std::uint32_t idB, GameObject& b, bool trigger);
  /// Compares the step's pairs with the last step's and queues their reports: exits first.
  void endStep();
  /// Delivers the queued reports to both objects, each naming the other, checking both before
  /// every call (a handler may destroy either object).
  void dispatch();
  /// Forgets pairs and reports that involve a destroyed or freed object.
  void forgetDead();

 private:
  enum class Event { CollisionEnter, TriggerEnter, TriggerExit };
  struct Pair {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    bool trigger = false;
    Handle<GameObject> lowObject;
    Handle<GameObject> highObject;
    bool sameKey(const Pair& o) const { return low == o.low && high == o.high && trigger == o.trigger; }
    bool keyLess(const Pair& o) const;
  };
  struct Report {
    Event event;
    Handle<GameObject> a;
    Handle<GameObject> b;
  };

  void queue(Event event, const Pair& pair);

  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  std::vector<Report> exits_;
  std::vector<Report> enters_;
  std::vector<Report> delivering_;
};

}  // namespace rc
